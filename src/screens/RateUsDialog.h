// Asks for a star rating. Its elements pop in one after another; the rate button stays dim and
// switched off until a star is chosen (so there is nothing to guard: it cannot be pressed), and
// rating stores RateUsCompleted, so the game never asks again. Five stars on Android open the
// store's page of the game; closing stores nothing, so the playtime schedule may ask again.
//
// The store address and the app's identifier are configuration, set in the template; the page
// opened is storePageAddress + "?id=" + appIdentifier, through the platform (http and https only).
#pragma once

#include "src/dialogs/BaseDialog.h"
#include "src/dialogs/HalvioButton.h"

#include <string>
#include <vector>

namespace eng {
class CanvasGroup;
} // namespace eng

namespace Halvio {

class RateUsDialog : public BaseDialog {
  public:
    static constexpr float kPopInterval = 0.2f; // seconds between two elements
    static constexpr float kPopMove = 0.5f;     // seconds to rise back into place
    static constexpr float kPopScale = 0.3f;    // seconds to grow to full size
    static constexpr float kPopDrop = 100.0f;   // UI units below its place an element starts

    // [SECTION] Template fields
    std::vector<eng::Ref<eng::Object>> animatedElements; // pop in, in this order
    std::vector<eng::Ref<eng::Object>> starsActive;      // the lit pictures of the five stars
    // Dim, not interactable and not catching touches in the template: a disabled button still has
    // its releases judged, so until a star is chosen no touch may reach it at all.
    eng::Ref<eng::CanvasGroup> rateButtonCG;
    eng::Ref<HalvioButton> rateButtonBase;
    std::string storePageAddress; // the store's app-details address, "https://..."
    std::string appIdentifier;

    // [SECTION] Hooks
    void OnCreate() override {}
    float AnimationInTime() const override { return 0.1f; }
    float AnimationOutTime() const override { return 0.1f; }
    // Hides every animated element (scale 0) until the in animation pops it in.
    void OnAwake() override;
    void InAnimationStarted() override;

    // [SECTION] Handlers bound to the buttons
    // index 0..4 of the star pressed: stars up to it light up and the rate button comes alive.
    void OnStarButtonClicked(int index);
    // The rate button.
    void YesClicked();
    void HideClicked() { Hide(false); }
    void OnContinueClicked() { Hide(false); }

    int SelectedStars() const { return selectedStars_; }
    // The address five stars open; empty (and an error naming the field logged) when the
    // template's configuration is missing.
    std::string StorePageUrl() const;

  private:
    void SetRateButtonEnabled(bool enabled);
    int selectedStars_ = 0;
};

} // namespace Halvio
