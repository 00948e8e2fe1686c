// A short message that pops up on the UI, rises and fades: why a rewarded advert cannot play, the
// new state of the developer switch. At rest its object is hidden; a message shows for 2.9 s:
//   0 s      grows from nothing to full size in 0.2 s, at the given screen point;
//   0.2 s    rises kRisePixels in 1.5 s;
//   2.4 s    fades out in 0.5 s, then the object hides.
// A new message while one runs replaces it at once and runs its own full 2.9 s.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "src/persistence/SceneSingleton.h"

#include <string>

namespace eng {
class CanvasGroup;
class Text;
} // namespace eng

namespace Halvio {

class ScreenTextAnimation : public SceneSingleton<ScreenTextAnimation> {
  public:
    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::CanvasGroup> cg;

    static constexpr float kRisePixels = 100.0f;
    static constexpr float kSeconds = 2.9f;

    // x and y are fractions of the screen (0.5, 0.5: its centre). Nothing without an instance.
    static void Animate(const std::string& message, float x_percentage_pos, float y_percentage_pos);
    // start: screen pixels, lower-left origin.
    void Initialize(const std::string& message, eng::Vec2 start);
    // Hides the effect at once, stopping a running message.
    void Deactivate();

  protected:
    void Awake() override;

  private:
    eng::SequenceHandle sequence_;
};

} // namespace Halvio
