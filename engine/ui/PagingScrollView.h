// A horizontal scroll view that rests on whole pages (level maps, shop tabs, tutorials). Its
// object is the viewport (give it a RectMask2D to hide the neighbours and an Image, possibly
// transparent, so touches between the pages still drag); `content` holds one child per page.
//
// A drag moves the content with the finger (with resistance past the first and last page); on
// release it snaps to the nearest page, or to the next one in the swipe's direction when the
// finger was moving faster than swipeVelocity. The snap animates on real time, so it works in a
// paused game. A child that takes pointer events itself (and so would swallow the drag) forwards
// its drag events to OnBeginDrag / OnDrag / OnEndDrag here (see ForwardDragsTo).
#pragma once

#include "engine/core/OperationRef.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <vector>

namespace eng {

class RectTransform;

class PagingScrollView : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    // [SECTION] Settings
    Ref<RectTransform> content;
    // UI units between page starts; 0: the viewport's width.
    float pageWidth = 0.0f;
    // Lays the pages side by side and sizes the content to hold them, every frame.
    bool layoutPages = true;
    // UI units per second of finger speed that turn a page however short the swipe.
    float swipeVelocity = 600.0f;
    // Seconds of real time to settle on a page.
    float snapDuration = 0.3f;
    // 0..1: how much of the finger's motion past either end the content still follows.
    float edgeResistance = 0.35f;

    // [SECTION] Pages
    int PageCount() const;
    // The page the view rests on or is heading to.
    int CurrentPage() const { return page_; }
    // Clamped to the pages there are; animated on real time or at once.
    void GoToPage(int index, bool animated = true);
    void NextPage(bool animated = true) { GoToPage(page_ + 1, animated); }
    void PreviousPage(bool animated = true) { GoToPage(page_ - 1, animated); }
    // The same, animated, for content bindings (operations take no argument or one int).
    void GoToPageAnimated(int index) { GoToPage(index, true); }
    void NextPageAnimated() { NextPage(true); }
    void PreviousPageAnimated() { PreviousPage(true); }
    bool IsDragging() const { return dragging_; }
    bool IsSettling() const { return animating_; }
    // The content's position in pages (0 on the first, 1.5 halfway between the second and third).
    float ScrollPosition() const;

    // Called with the new index whenever CurrentPage changes.
    void AddPageChangedListener(std::function<void(int)> listener) {
        listeners_.push_back(std::move(listener));
    }
    // From content: called with the new page index as their int argument.
    std::vector<OperationRef> onPageChanged;

    // [SECTION] Drag handlers (children forward theirs here)
    void OnInitializePotentialDrag(PointerEventData& d) override;
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData& d) override;
    // The scroll view above `child`, for forwarding; null if none.
    static PagingScrollView* Above(Object& child);

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    float PageWidth() const;
    float ContentX() const;
    void SetContentX(float x);
    void Layout();
    float PointerX(const PointerEventData& d) const; // in the viewport's local units
    void SetPage(int index);

    std::vector<std::function<void(int)>> listeners_;
    int page_ = 0;
    bool dragging_ = false;
    bool animating_ = false;
    bool movedThisFrame_ = false;
    float dragStartPointer_ = 0.0f;
    float dragStartContent_ = 0.0f;
    float lastPointer_ = 0.0f;
    float velocity_ = 0.0f; // UI units per second
    float animFrom_ = 0.0f, animTo_ = 0.0f, animTime_ = 0.0f;
};

} // namespace eng
