/*
 * Turns pointer events on a shop entry into either a tap or a page swipe. A press clears the drag
 * flag and squashes the scaled object; the release decides on the tap, then springs the scale
 * back. Drag events go on to the paging scroll view found in Awake, and the start of one sets the
 * flag that cancels the tap.
 */
#include "src/screens/ShopEntryButton.h"

#include "engine/tween/Tween.h"
#include "engine/ui/PagingScrollView.h"
#include "src/persistence/Const.h"
#include "src/screens/ShopSkinButton.h"

namespace Halvio {

void ShopEntryButton::Awake() {
    if (eng::PagingScrollView* view = eng::PagingScrollView::Above(GetObject()))
        PageScroll = eng::Ref<eng::PagingScrollView>(view);
    // A skin button set by the template wins; only an empty reference falls back to the one on
    // this object.
    if (!skinButton)
        if (ShopSkinButton* b = GetObject().GetComponent<ShopSkinButton>())
            skinButton = eng::Ref<ShopSkinButton>(b);
}

void ShopEntryButton::OnPointerEnter(eng::PointerEventData&) {
    OnHover = true;
}

void ShopEntryButton::OnPointerExit(eng::PointerEventData&) {
    OnHover = false;
}

void ShopEntryButton::OnPointerDown(eng::PointerEventData&) {
    // Cleared before the early return, so an entry without a scaled object still taps after an
    // earlier swipe.
    dragged_ = false;
    eng::Object* o = gobToScale.Get();
    if (!o) return;
    auto& tweens = eng::tween::Manager();
    eng::Transform& t = o->GetTransform();
    tweens.Kill(&t, false);
    tweens.ScaleX(t, 0.9f, 0.1f).SetEase(eng::Ease::OutSine);
    tweens.ScaleY(t, 0.9f, 0.1f).SetEase(eng::Ease::OutSine);
}

void ShopEntryButton::OnPointerUp(eng::PointerEventData& d) {
    // The event system sends the release to the entry that was pressed; only a finger still over
    // it, that did not swipe, taps it.
    const bool over = OnHover || (d.pointerEnter && d.pointerEnter.Get() &&
                                  d.pointerEnter.Get()->GetTransform().IsChildOf(&GetTransform()));
    if (over && !dragged_) {
        if (ShopSkinButton* b = skinButton.Get()) b->OnButtonClick();
        for (eng::OperationRef& op : PointerUp)
            op.Invoke();
    }
    eng::Object* o = gobToScale.Get();
    if (!o) return;
    auto& tweens = eng::tween::Manager();
    eng::Transform& t = o->GetTransform();
    tweens.Kill(&t, true);
    // The spring is relative to the current scale: started from a squashed 0.9 it would settle at
    // 0.9. From 1, a curve value of 0.1 gives 1.1, and the final 0 gives 1.
    t.SetLocalScale({1, 1, 1});
    const auto& curves = Constants::Const::Curves();
    // The curves start and end at 0: a spring around the rest scale that ends on it.
    tweens.ScaleX(t, 1.0f, 0.4f).SetRelative().SetEase([c = curves.buttonXEaseLight](float x) {
        return c.Evaluate(x);
    });
    tweens.ScaleY(t, 1.0f, 0.4f).SetRelative().SetEase([c = curves.buttonYEaseLight](float x) {
        return c.Evaluate(x);
    });
}

void ShopEntryButton::OnInitializePotentialDrag(eng::PointerEventData& d) {
    if (eng::PagingScrollView* view = PageScroll.Get()) view->OnInitializePotentialDrag(d);
}

void ShopEntryButton::OnBeginDrag(eng::PointerEventData& d) {
    // Set even without a scroll view, and not cleared in OnEndDrag, so the tap is refused
    // whichever of release and drag end arrives first.
    dragged_ = true;
    if (eng::PagingScrollView* view = PageScroll.Get()) view->OnBeginDrag(d);
}

void ShopEntryButton::OnDrag(eng::PointerEventData& d) {
    if (eng::PagingScrollView* view = PageScroll.Get()) view->OnDrag(d);
}

void ShopEntryButton::OnEndDrag(eng::PointerEventData& d) {
    if (eng::PagingScrollView* view = PageScroll.Get()) view->OnEndDrag(d);
}

} // namespace Halvio
