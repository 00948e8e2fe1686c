/*
 * Fades the cover in and out through one canvas group. blocksRaycasts doubles as its state:
 * showing sets it at once, the end of the fade-out clears it, and IsShown reads it. Each call
 * first kills the group's running fade, so the latest request wins.
 */
#include "src/screens/ScreenLoadTransition.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace Halvio {

void ScreenLoadTransition::ShowImmediately() {
    eng::CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    g->GetObject().SetActive(true);
    // A fade-out left running would go on lowering the alpha set below.
    eng::tween::Manager().Kill(g);
    g->blocksRaycasts = true;
    g->alpha = 1.0f;
    g->interactable = true;
}

void ScreenLoadTransition::Show() {
    eng::CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    g->GetObject().SetActive(true);
    g->GetTransform().SetAsLastSibling();
    eng::tween::Manager().Kill(g);
    g->blocksRaycasts = true;
    eng::Ref<eng::CanvasGroup> group(g);
    eng::tween::Fade(*g, 1.0f, kShowSeconds).OnComplete([group] {
        if (eng::CanvasGroup* cg = group.Get()) cg->interactable = true;
    });
}

void ScreenLoadTransition::Hide() {
    eng::CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    eng::tween::Manager().Kill(g);
    g->interactable = false;
    eng::Ref<eng::CanvasGroup> group(g);
    eng::tween::Fade(*g, 0.0f, kHideSeconds).OnComplete([group] {
        if (eng::CanvasGroup* cg = group.Get()) {
            cg->blocksRaycasts = false;
            cg->GetObject().SetActive(false);
        }
    });
}

bool ScreenLoadTransition::IsShown() const {
    // Still true during the fade-out, since blocksRaycasts is cleared only when that ends.
    const eng::CanvasGroup* g = canvasGroup.Get();
    return g && g->GetObject().ActiveInHierarchy() && g->blocksRaycasts;
}

} // namespace Halvio
