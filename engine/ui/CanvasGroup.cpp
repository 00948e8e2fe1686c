/*
 * Keeps enabled groups and rect masks listed in the UI system, and folds the groups above a
 * transform into one alpha and two flags. Resolve walks from the transform upwards and reads only
 * that table.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

namespace eng {

CanvasGroup::State CanvasGroup::Resolve(const Transform& t) {
    State s;
    // Buttons ask every frame: the groups come from the UI system's table, not from the objects'
    // components by type.
    const UiSystem* ui = t.GetObject().Ctx().Find<UiSystem>();
    // Without a UI system the defaults apply: full alpha, both flags on.
    if (!ui) return s;
    for (const Transform* at = &t; at; at = at->Parent()) {
        Object& o = at->GetObject();
        const UiParts* parts = ui->PartsOf(o);
        if (!parts) continue;
        for (const CanvasGroup* g : parts->groups) {
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // This group's own values are already folded in, so its alpha 0.5 under a parent's 0.2
            // gives 0.5, not 0.1.
            if (g->ignoreParentGroups) return s;
        }
        if (parts->canvas && parts->canvas->IsRootCanvas()) break;
    }
    return s;
}

void CanvasGroup::OnEnable() {
    UiSystem::Of(Ctx()).AddPart(*this);
}

void CanvasGroup::OnDisable() {
    if (auto* ui = Ctx().Find<UiSystem>()) ui->RemovePart(*this);
}

void RectMask2D::OnEnable() {
    UiSystem::Of(Ctx()).AddPart(*this);
}

void RectMask2D::OnDisable() {
    if (auto* ui = Ctx().Find<UiSystem>()) ui->RemovePart(*this);
}

} // namespace eng
