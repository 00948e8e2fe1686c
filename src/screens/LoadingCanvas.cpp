#include "src/screens/LoadingCanvas.h"

#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Halvio {

void LoadingCanvas::Awake() {
    SceneSingleton::Awake();
    if (Instance() != this) return;
    GetObject().KeepAliveAcrossScenes();
    if (eng::Text* t = text.Get()) t->SetText("0%");
}

void LoadingCanvas::SetProgress(float progress) {
    LoadingCanvas* canvas = Instance();
    eng::Text* t = canvas ? canvas->text.Get() : nullptr;
    if (!t) return;
    if (std::fabs(progress - 1.0f) < 0.01f)
        t->SetText("100%");
    else
        t->SetText(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
}

} // namespace Halvio
