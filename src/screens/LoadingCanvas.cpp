#include "src/screens/LoadingCanvas.h"

#include "engine/core/Context.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

#include <cmath>
#include <string>

namespace Halvio {

void LoadingCanvas::Awake() {
    SceneSingleton::Awake();
    if (Instance() != this) return;
    GetObject().KeepAliveAcrossScenes();
    if (eng::Text* t = text.Get()) t->SetText("0%");
    if (eng::RectTransform* b = bar.Get()) b->anchorMax.x = 0.0f;
}

void LoadingCanvas::Update() {
    eng::RectTransform* b = bar.Get();
    if (!b) return;
    const float target = std::clamp(progress_, 0.0f, 1.0f);
    if (target <= shownFill_)
        shownFill_ = target;
    else
        shownFill_ = std::min(target, shownFill_ + fillPerSecond * Ctx().GetTime().UnscaledDeltaTime());
    b->anchorMax.x = shownFill_;
}

void LoadingCanvas::SetProgress(float progress) {
    LoadingCanvas* canvas = Instance();
    if (!canvas) return;
    canvas->progress_ = progress;
    eng::Text* t = canvas->text.Get();
    if (!t) return;
    if (std::fabs(progress - 1.0f) < 0.01f)
        t->SetText("100%");
    else
        t->SetText(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
}

} // namespace Halvio
