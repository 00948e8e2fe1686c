#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::Rect() const {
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
