#include "engine/ui/RectTransform.h"

#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace eng {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 OneMinus(Vec2 v) {
    return {1.0f - v.x, 1.0f - v.y};
}
} // namespace

Vec2 RectTransform::OffsetMin() const {
    ReadBack();
    return anchoredPosition - Mul(sizeDelta, pivot);
}
Vec2 RectTransform::OffsetMax() const {
    ReadBack();
    return anchoredPosition + Mul(sizeDelta, OneMinus(pivot));
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moving the lower-left corner alone: the size grows by the opposite amount and the pivot
    // point moves by the share of the shift that lies on the far side of the pivot.
    Vec2 shift = v - OffsetMin();
    sizeDelta -= shift;
    anchoredPosition += Mul(shift, OneMinus(pivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 shift = v - OffsetMax();
    sizeDelta += shift;
    anchoredPosition += Mul(shift, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* p = ParentRect();
    UiRect pr = p ? p->Rect() : UiRect{};
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - pr.w * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - pr.h * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Stretch(float inset) {
    ReadBack();
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    // The rect's lower-left corner sits 2 * inset * pivot + anchoredPosition from the anchor
    // box's; this puts it exactly `inset` in for any pivot.
    anchoredPosition = Mul(Vec2{inset, inset}, Vec2{1.0f - 2.0f * pivot.x, 1.0f - 2.0f * pivot.y});
}

void RectTransform::SetPivotKeepRect(Vec2 v) {
    const UiRect& r = Rect();
    anchoredPosition += Mul(v - pivot, Vec2{r.w, r.h});
    pivot = v;
}

const UiRect& RectTransform::Rect() const {
    Layout();
    return rect_;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    const UiRect& r = Rect();
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    Vec3 c[4] = {{r.x, r.y, 0}, {r.x, r.y + r.h, 0}, {r.x + r.w, r.y + r.h, 0}, {r.x + r.w, r.y, 0}};
    for (int i = 0; i < 4; ++i) {
        Vec3 w = m.MultiplyPoint3x4(c[i]);
        out[i] = {w.x, w.y};
    }
}

UiRect RectTransform::ScreenRect() const {
    Vec2 c[4];
    GetWorldCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
    }
    return UiRect::FromMinMax(lo, hi);
}

Vec2 RectTransform::ScreenToLocal(Vec2 p) const {
    Layout();
    Vec3 l = GetTransform().InverseTransformPoint(Vec3{p.x, p.y, 0.0f});
    return {l.x, l.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    return Rect().Contains(ScreenToLocal(p));
}

void RectTransform::SetRootSize(Vec2 size) {
    if (!root_) laidOut_ = false; // laid out by other rules from now on
    root_ = true;
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = size;
    Layout();
}

void RectTransform::ReadBack() const {
    if (!wrote_ || root_) return;
    Vec3 lp = GetTransform().LocalPosition();
    if (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y) {
        // Someone moved the Transform: keep the rect where they put it.
        const_cast<RectTransform*>(this)->anchoredPosition += Vec2{lp.x, lp.y} - writtenLocal_;
        writtenLocal_ = {lp.x, lp.y};
    }
}

void RectTransform::Awake() {
    UiSystem& ui = UiSystem::Of(Ctx());
    ui.AddPart(*this);
    ui_ = &ui;
    Layout();
}

UiSystem* RectTransform::Ui() const {
    return ui_ ? ui_ : Ctx().Find<UiSystem>();
}

void RectTransform::OnDestroy() {
    if (auto* ui = Ctx().Find<UiSystem>()) ui->RemovePart(*this);
}

// The UI system's table answers without asking the object's components for their types; an
// object that never became active is not in it yet, and only then are its components asked.
const RectTransform* RectTransform::RectOf(const UiSystem* ui, const Object& o) {
    if (ui)
        if (const UiParts* parts = ui->PartsOf(o); parts && parts->rect) return parts->rect;
    return o.GetComponent<RectTransform>();
}

const RectTransform* RectTransform::ParentRect() const {
    if (Transform* p = GetTransform().Parent()) return RectOf(Ui(), p->GetObject());
    return nullptr;
}

void RectTransform::Layout() const {
    const RectTransform* p = root_ ? nullptr : ParentRect();
    if (p) p->Layout();
    ApplyWithin(p ? p->rect_ : UiRect{});
}

void RectTransform::LayoutTree() const {
    Layout();
    // Top-down: each child's parent is current already, so no walk back up.
    struct Walk {
        // Only registered rects: one that never became active is laid out when it first does
        // (Awake), and so is everything below it.
        static void Children(const UiSystem& ui, const RectTransform& rt) {
            for (Transform* child : rt.GetTransform().Children()) {
                const UiParts* parts = ui.PartsOf(child->GetObject());
                if (!parts || !parts->rect) continue;
                parts->rect->ApplyWithin(rt.rect_);
                Children(ui, *parts->rect);
            }
        }
    };
    if (const UiSystem* ui = Ui()) Walk::Children(*ui, *this);
}

void RectTransform::ApplyWithin(const UiRect& parent) const {
    ReadBack();
    // Unchanged inputs give the same rect and pivot point; a Transform moved since is in
    // anchoredPosition by now (ReadBack), so it counts as a change.
    Inputs in = CurrentInputs(parent);
    if (laidOut_ && in == used_) return;
    used_ = in;
    laidOut_ = true;
    if (UiSystem* ui = Ui()) ui->CountLayout();
    UiRect r;
    if (root_) {
        r = {-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y};
    } else {
        Vec2 lo = parent.Min() + Mul(parent.Size(), anchorMin);
        Vec2 hi = parent.Min() + Mul(parent.Size(), anchorMax);
        Vec2 size = hi - lo + sizeDelta;
        Vec2 at = lo + Mul(hi - lo, pivot) + anchoredPosition;
        r = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
        Transform& t = GetTransform();
        Vec3 lp = t.LocalPosition();
        if (!wrote_ || lp.x != at.x || lp.y != at.y) t.SetLocalPosition({at.x, at.y, lp.z});
        writtenLocal_ = at;
        wrote_ = true;
    }
    if (!(r == rect_)) {
        rect_ = r;
        ++rectVersion_;
    }
}

} // namespace eng
