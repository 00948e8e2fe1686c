// The screen text's twin for a point in the 3D world: a message that pops up at a world position,
// rises kRiseUnits and fades, over the same 2.9 s. The game offers it; no flow calls it yet.
//
// The effect object is a world object (its position is the message's anchor); messageText is a
// label on a screen canvas, which the effect keeps over the anchor as the main camera sees it,
// after every frame's movement. Only the first copy in a context serves Animate; a later one logs
// (with Logs.DEBUG on) and destroys itself.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "src/persistence/SceneSingleton.h"

#include <string>

namespace eng {
class Text;
}

namespace Halvio {

class FloatingTextAnimation : public SceneSingleton<FloatingTextAnimation> {
  public:
    eng::Ref<eng::Text> messageText;

    static constexpr float kRiseUnits = 0.5f;

    // position: world x and y (z 0). Nothing without an instance.
    static void Animate(const std::string& message, eng::Vec2 position);
    void Initialize(const std::string& message, eng::Vec2 start);
    void Deactivate();

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Show(bool shown);
    eng::SequenceHandle sequence_;
};

} // namespace Halvio
