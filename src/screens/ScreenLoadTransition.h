// The opaque full-screen cover shown while a level is (re)built. It blocks touches from the moment
// it is asked to show, and lets them through again once it has faded out.
//   ShowImmediately()  covers at once (the main scene starts covered)
//   Show()             fades in over 0.3 s, on top of every sibling
//   Hide()             fades out over 0.15 s, then hides the cover
#pragma once

#include "src/persistence/SceneSingleton.h"

namespace eng {
class CanvasGroup;
}

namespace Halvio {

class ScreenLoadTransition : public SceneSingleton<ScreenLoadTransition> {
  public:
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.15f;

    eng::Ref<eng::CanvasGroup> canvasGroup;

    void ShowImmediately();
    void Show();
    void Hide();
    // Covering the screen (shown and not yet hidden).
    bool IsShown() const;
};

} // namespace Halvio
