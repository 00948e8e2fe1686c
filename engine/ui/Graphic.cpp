/*
 * Enters a graphic in the UiSystem while it is enabled, and sees that its object has a
 * RectTransform, which the default hit test reads.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    UiSystem::Of(Ctx()).AddPart(*this);
}

void Graphic::OnDisable() {
    if (auto* ui = Ctx().Find<UiSystem>()) ui->RemovePart(*this);
}

RectTransform& Graphic::Rect() const {
    // Looked up once and then cached; adding a missing one here means callers need not wait for
    // Awake.
    if (!rect_) {
        rect_ = GetComponent<RectTransform>();
        if (!rect_) rect_ = &GetObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

bool Graphic::HitTestLocal(Vec2 local) const {
    return Rect().Rect().Contains(local);
}

} // namespace eng
