/*
 * Shows start-up progress as text and, where one is set, a bar. SetProgress only stores the
 * target; each Update moves the bar towards it and writes the matching text.
 */
#include "src/screens/LoadingCanvas.h"

#include "engine/core/Context.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

#include <cmath>
#include <string>
#include <utility>

namespace Halvio {

void LoadingCanvas::Awake() {
    SceneSingleton::Awake();
    // A second instance stops here, so only the one Instance() returns is kept across scenes.
    if (Instance() != this) return;
    GetObject().KeepAliveAcrossScenes();
    if (eng::Text* t = text.Get()) t->SetText("0%");
    if (eng::RectTransform* b = bar.Get()) b->anchorMax.x = 0.0f;
}

void LoadingCanvas::Update() {
    eng::RectTransform* b = bar.Get();
    if (!b) return;
    const float target = std::clamp(progress_, 0.0f, 1.0f);
    // A rise is limited by time: at 0.8 per second a 0.05 s frame adds 0.04, and never passes the
    // target.
    if (target <= shownFill_)
        shownFill_ = target;
    else
        shownFill_ = std::min(target, shownFill_ + fillPerSecond * Ctx().GetTime().UnscaledDeltaTime());
    b->anchorMax.x = shownFill_;
    ShowPercent(shownFill_);
}

void LoadingCanvas::ShowPercent(float fraction) {
    eng::Text* t = text.Get();
    if (!t) return;
    // 0.995 reads "100%", while 0.985 is cut down to "98%".
    std::string shown = std::fabs(fraction - 1.0f) < 0.01f
                            ? std::string("100%")
                            : std::to_string(static_cast<int>(fraction * 100.0f)) + "%";
    if (t->text != shown) t->SetText(std::move(shown));
}

void LoadingCanvas::SetProgress(float progress) {
    LoadingCanvas* canvas = Instance();
    if (!canvas) return;
    canvas->progress_ = progress;
    // With a bar, the bar's own update writes the text as it moves.
    if (!canvas->bar.Get()) canvas->ShowPercent(progress);
}

} // namespace Halvio
