// Makes a shop skin entry press like a button while letting swipes through: a press squashes
// gobToScale, a release over the entry runs PointerUp (the skin button's click) and springs it
// back, and a drag that starts on the entry is handed to the paging scroll view above, so the page
// still turns.
#pragma once

#include "engine/core/OperationRef.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <vector>

namespace eng {
class PagingScrollView;
}

namespace Halvio {

class ShopSkinButton;

class ShopEntryButton : public eng::Component,
                        public eng::IPointerDownHandler,
                        public eng::IPointerUpHandler,
                        public eng::IPointerEnterHandler,
                        public eng::IPointerExitHandler,
                        public eng::IInitializePotentialDragHandler,
                        public eng::IBeginDragHandler,
                        public eng::IDragHandler,
                        public eng::IEndDragHandler {
  public:
    // Content bindings run on a release over the entry, after the skin button's click.
    std::vector<eng::OperationRef> PointerUp;
    eng::Ref<eng::Object> gobToScale;
    eng::Ref<ShopSkinButton> skinButton;
    // Found on creation; null when the entry is not inside a scroll view.
    eng::Ref<eng::PagingScrollView> PageScroll;

    bool IsHovered() const { return OnHover; }

    void OnPointerDown(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;
    void OnPointerEnter(eng::PointerEventData& d) override;
    void OnPointerExit(eng::PointerEventData& d) override;
    void OnInitializePotentialDrag(eng::PointerEventData& d) override;
    void OnBeginDrag(eng::PointerEventData& d) override;
    void OnDrag(eng::PointerEventData& d) override;
    void OnEndDrag(eng::PointerEventData& d) override;

  protected:
    void Awake() override;

  private:
    bool OnHover = false;
    // A drag turns the page; the release that ends it is not a tap.
    bool dragged_ = false;
};

} // namespace Halvio
