/*
 * Scrolls by moving the content's anchored x, where page n rests at -n * PageWidth(). While a drag
 * lasts, OnDrag places the content and tracks the finger's speed. OnEndDrag picks a page from the
 * position and speed and gives it to GoToPage, which changes the current page at once and either
 * jumps or starts an animation. LateUpdate then carries the content to its goal, after laying out
 * the pages again.
 */
#include "engine/ui/PagingScrollView.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

PagingScrollView* PagingScrollView::Above(Object& child) {
    for (Transform* t = child.GetTransform().Parent(); t; t = t->Parent())
        if (auto* v = t->GetObject().GetComponent<PagingScrollView>()) return v;
    return nullptr;
}

int PagingScrollView::PageCount() const {
    RectTransform* c = content.Get();
    if (!c) return 0;
    int n = 0;
    // Inactive children are not pages, so hiding one renumbers those after it.
    for (Transform* child : c->GetTransform().Children())
        if (child->GetObject().ActiveSelf()) ++n;
    return n;
}

float PagingScrollView::PageWidth() const {
    if (pageWidth > 0.0f) return pageWidth;
    auto* rt = GetComponent<RectTransform>();
    // At least 1, because ScrollPosition divides by this width.
    return rt ? std::max(rt->Rect().w, 1.0f) : 1.0f;
}

float PagingScrollView::ContentX() const {
    RectTransform* c = content.Get();
    return c ? c->anchoredPosition.x : 0.0f;
}

void PagingScrollView::SetContentX(float x) {
    if (RectTransform* c = content.Get()) c->anchoredPosition = {x, c->anchoredPosition.y};
}

float PagingScrollView::ScrollPosition() const {
    // Content moves left as pages advance, hence the minus: x = -600 with pages 400 wide is 1.5.
    return -ContentX() / PageWidth();
}

void PagingScrollView::Layout() {
    RectTransform* c = content.Get();
    if (!c || !layoutPages) return;
    float w = PageWidth();
    int i = 0;
    for (Transform* child : c->GetTransform().Children()) {
        if (!child->GetObject().ActiveSelf()) continue;
        auto* rt = child->GetObject().GetComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin = {0.0f, 0.0f};
        // Anchored to the left edge and stretched vertically, so a zero sizeDelta.y means the
        // content's full height.
        rt->anchorMax = {0.0f, 1.0f};
        rt->pivot = {0.0f, 0.5f};
        rt->anchoredPosition = {w * static_cast<float>(i), 0.0f};
        rt->sizeDelta = {w, 0.0f};
        // Counts only the pages placed, so a hidden one leaves no gap.
        ++i;
    }
    // Content: left edge on the viewport's left edge at page 0, as tall as the viewport.
    c->anchorMin = {0.0f, 0.0f};
    c->anchorMax = {0.0f, 1.0f};
    c->pivot = {0.0f, 0.5f};
    c->sizeDelta = {w * static_cast<float>(std::max(i, 1)), 0.0f};
}

void PagingScrollView::Start() {
    Layout();
    page_ = std::clamp(page_, 0, std::max(PageCount() - 1, 0));
    // Sets the starting position directly, without calling the page listeners.
    SetContentX(-PageWidth() * static_cast<float>(page_));
}

float PagingScrollView::PointerX(const PointerEventData& d) const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->ScreenToLocal(d.position).x : d.position.x;
}

void PagingScrollView::OnInitializePotentialDrag(PointerEventData&) {
    // A finger that lands on a moving view catches it where it is.
    velocity_ = 0.0f;
}

void PagingScrollView::OnBeginDrag(PointerEventData& d) {
    if (!content.Get()) return;
    dragging_ = true;
    animating_ = false;
    velocity_ = 0.0f;
    // From the press point, so the threshold's distance is not lost.
    auto* rt = GetComponent<RectTransform>();
    dragStartPointer_ = rt ? rt->ScreenToLocal(d.pressPosition).x : d.pressPosition.x;
    dragStartContent_ = ContentX();
    lastPointer_ = dragStartPointer_;
    // The event system (or the forwarding child) follows with OnDrag in the same frame.
}

void PagingScrollView::OnDrag(PointerEventData& d) {
    // Ignores moves when no drag began here, as when content is unset.
    if (!dragging_) return;
    float px = PointerX(d);
    // Measured from the start of the drag rather than added up per frame, so the edge resistance
    // is applied once: 100 units past the first page at 0.35 shows as 35.
    float x = dragStartContent_ + (px - dragStartPointer_);
    float minX = -PageWidth() * static_cast<float>(std::max(PageCount() - 1, 0));
    if (x > 0.0f)
        x *= edgeResistance;
    else if (x < minX)
        x = minX + (x - minX) * edgeResistance;
    SetContentX(x);
    float dt = Ctx().GetTime().UnscaledDeltaTime();
    // Speed needs a non-zero frame time. Blending 60% of the newest reading into the old value
    // smooths out uneven frames.
    if (dt > 0.0f) {
        float instant = (px - lastPointer_) / dt;
        velocity_ = Lerp(velocity_, instant, 0.6f);
    }
    lastPointer_ = px;
    movedThisFrame_ = true;
}

void PagingScrollView::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    float pos = ScrollPosition();
    int target = static_cast<int>(std::lround(pos));
    // At position 1.2 from page 1, a slow release rounds back to 1, while a fast leftward swipe
    // takes the ceiling, 2. The 0.001 keeps a tiny offset from counting as a further page.
    if (std::fabs(velocity_) >= swipeVelocity) {
        // Finger moving left (negative) brings the next page in; never more than one page from
        // where the drag began.
        target = velocity_ < 0.0f ? static_cast<int>(std::ceil(pos - 0.001f))
                                  : static_cast<int>(std::floor(pos + 0.001f));
        int from = page_;
        target = std::clamp(target, from - 1, from + 1);
    }
    GoToPage(target, true);
}

void PagingScrollView::SetPage(int index) {
    if (index == page_) return;
    // Set before the listeners run, so they read the new page, and a listener asking for the same
    // page again does not cause another round.
    page_ = index;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        // Called through a copy and by index, since a listener may add others and move the
        // vector's storage.
        auto fn = listeners_[i];
        fn(page_);
    }
    for (auto& op : onPageChanged)
        op.InvokeWith(page_);
}

void PagingScrollView::GoToPage(int index, bool animated) {
    int n = PageCount();
    index = std::clamp(index, 0, std::max(n - 1, 0));
    float to = -PageWidth() * static_cast<float>(index);
    // A zero duration jumps instead, so no animation begins with a zero divisor for LateUpdate.
    if (animated && snapDuration > 0.0f && std::fabs(to - ContentX()) > 0.01f) {
        animating_ = true;
        animFrom_ = ContentX();
        animTo_ = to;
        animTime_ = 0.0f;
    } else {
        animating_ = false;
        SetContentX(to);
    }
    // Listeners hear of the page as the animation starts, before the content arrives.
    SetPage(index);
}

void PagingScrollView::LateUpdate() {
    // Leaves the content's position alone, so it does not disturb a drag or an animation.
    Layout();
    if (dragging_ && !movedThisFrame_) {
        // A finger held still stops the swipe: letting go after a pause only snaps.
        velocity_ = Lerp(velocity_, 0.0f, 0.5f);
    }
    // OnDrag sets this again on each move, so a frame without one counts as the finger resting.
    movedThisFrame_ = false;
    if (!animating_) return;
    animTime_ += Ctx().GetTime().UnscaledDeltaTime();
    float t = Clamp01(animTime_ / snapDuration);
    float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); // ease-out cubic
    // The cubic covers most of the way early: halfway through the time, e is 1 - 0.125 = 0.875. At
    // t = 1 it lands on animTo_.
    SetContentX(Lerp(animFrom_, animTo_, e));
    if (t >= 1.0f) animating_ = false;
}

} // namespace eng
