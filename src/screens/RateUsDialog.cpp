/*
 * Runs the rating dialog from hidden elements to a stored answer. OnAwake shrinks the elements to
 * nothing, and InAnimationStarted switches the rate button off and builds the sequence that pops
 * them in. A star press records the choice and wakes the button, whose handler then reads that
 * choice to decide whether the store page opens.
 */
#include "src/screens/RateUsDialog.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/dialogs/HalvioButton.h"
#include "src/persistence/Storage.h"
#include "src/startup/PlatformUtils.h"

namespace Halvio {

void RateUsDialog::OnAwake() {
    for (auto& e : animatedElements)
        if (eng::Object* o = e.Get()) o->GetTransform().SetLocalScale({0, 0, 0});
}

void RateUsDialog::SetRateButtonEnabled(bool enabled) {
    if (HalvioButton* b = rateButtonBase.Get()) b->SetButtonEnabled(enabled);
}

void RateUsDialog::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    SetRateButtonEnabled(false);
    eng::SequenceHandle pop = eng::tween::Manager().Sequence();
    pop.SetLink(GetObject().SelfRef());
    for (size_t i = 0; i < animatedElements.size(); ++i) {
        eng::Object* o = animatedElements[i].Get();
        // A missing element keeps its time slot, since the start goes by i: the fourth still
        // starts at 0.6 s.
        if (!o) continue;
        // A dialog just switched on may not have been laid out yet: its place comes first.
        if (const eng::RectTransform* rt = o->GetComponent<eng::RectTransform>()) rt->Layout();
        eng::Transform& t = o->GetTransform();
        // Must be read before the element is lowered, because it is where the move ends: a place
        // at y 40 starts at -60 and rises back to 40.
        const eng::Vec3 place = t.LocalPosition();
        t.SetLocalPosition(place - eng::Vec3{0, kPopDrop, 0});
        const float at = static_cast<float>(i) * kPopInterval;
        pop.Insert(at, eng::tween::Manager().LocalMove(t, place, kPopMove));
        pop.Insert(at, eng::tween::Manager().Scale(t, 1.0f, kPopScale));
    }
}

void RateUsDialog::OnStarButtonClicked(int index) {
    if (index < 0 || index > 4) return;
    // Also switches off the stars above the index, so a lower second choice shows correctly. Index
    // 2 lights the first three and stores 3.
    for (size_t i = 0; i < starsActive.size(); ++i)
        if (eng::Object* star = starsActive[i].Get()) star->SetActive(static_cast<int>(i) <= index);
    if (eng::CanvasGroup* cg = rateButtonCG.Get()) {
        cg->alpha = 1.0f;
        cg->interactable = true;
        cg->blocksRaycasts = true;
    }
    selectedStars_ = index + 1;
    SetRateButtonEnabled(true);
}

std::string RateUsDialog::StorePageUrl() const {
    const char* missing = storePageAddress.empty() ? "storePageAddress"
                          : appIdentifier.empty()  ? "appIdentifier"
                                                   : nullptr;
    if (missing) {
        Ctx().GetLog().Error(std::string("RateUsDialog: the template sets no ") + missing +
                             ", so the store page cannot be opened");
        return {};
    }
    return storePageAddress + "?id=" + appIdentifier;
}

void RateUsDialog::YesClicked() {
    // Stored before the page is tried, so the rating counts with fewer stars, on other platforms
    // or when no page opens.
    Storage::RateUsCompleted.SetValue(true);
    if (PlatformUtils::isAndroid() && selectedStars_ == 5) {
        const std::string url = StorePageUrl();
        eng::PlatformInfo* platform = Ctx().Find<eng::PlatformInfo>();
        if (!url.empty() && platform) platform->OpenUrl(url);
    }
    Hide(false);
}

} // namespace Halvio
