// The percentage shown while the start-up scenes load. It survives scene changes until the main
// scene's game manager removes it.
#pragma once

#include "src/persistence/SceneSingleton.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

namespace Halvio {

class LoadingCanvas : public SceneSingleton<LoadingCanvas> {
  public:
    eng::Ref<eng::Text> text;
    // Optional: a bar whose right edge (anchorMax.x, 0..1) fills towards the progress at
    // fillPerSecond of real time, so the start-up visibly moves even where a step takes a frame;
    // it drops back at once when the progress does (the main scene's load starts again at 40 %).
    eng::Ref<eng::RectTransform> bar;
    float fillPerSecond = 0.8f;

    // progress 0..1. The text says what the bar shows ("100%" within 0.01 of the end, else the
    // whole percent), so the two never disagree while the bar catches up; without a bar it says
    // the progress at once. Nothing without an instance.
    static void SetProgress(float progress);

    float Progress() const { return progress_; }
    float ShownFill() const { return shownFill_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ShowPercent(float fraction);
    float progress_ = 0.0f;
    float shownFill_ = 0.0f;
};

} // namespace Halvio
