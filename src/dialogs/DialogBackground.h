// The full-screen dimming image behind the dialogs. While faded in it is a raycast target, so it
// swallows touches meant for what lies behind; its click goes to the dialog on screen.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace Halvio {

class DialogBackground : public eng::Component {
  public:
    eng::Ref<eng::Image> background;
    eng::Color targetColor{0.0f, 0.0f, 0.0f, 0.6f};

    // To targetColor (0 s: at once), catching touches from now on.
    void FadeIn(float time);
    // To transparent, letting touches through from now on.
    void FadeOut(float time);
    void FadeInImmediately() { FadeIn(0); }
    void FadeOutImmediately() { FadeOut(0); }
    // Bound to the background's click in the scene.
    void OnBackgroundClicked();

  protected:
    void Awake() override;

  private:
    void FadeTo(eng::Color color, float time, bool catchTouches);
    eng::Color defaultColor_{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Halvio
