#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"

namespace eng {

CanvasGroup::State CanvasGroup::Resolve(const Transform& t) {
    State s;
    for (const Transform* at = &t; at; at = at->Parent()) {
        Object& o = at->GetObject();
        // Components() rather than GetComponents: buttons ask every frame, and that allocates.
        for (auto& c : o.Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) return s;
        }
        if (auto* c = o.GetComponent<Canvas>(); c && c->IsRootCanvas()) break;
    }
    return s;
}

} // namespace eng
