// What the simulated ad mediation shows in the window: a full-screen house advert over the game
// with a countdown and, once its time is up, a close button; and the banner as an opaque bar along
// the bottom edge. Built from the engine's UI on a canvas above everything else, kept across scene
// loads. Installed by the app only when there is a window; headless adverts close themselves.
#pragma once

#include "engine/core/Object.h"
#include "sdk/mediation/AdPresenter.h"

#include <string>

namespace eng {
class Context;
}
namespace sdk {
class SimulatedAdMediation;
}

namespace app {

class AdOverlay final : public sdk::AdPresenter {
  public:
    // Banner height in reference-canvas units (1080 wide) for the 50-point standard banner on a
    // phone 360 points wide.
    static constexpr float kBannerUnitsPerPoint = 1080.0f / 360.0f;

    AdOverlay(eng::Context& ctx, sdk::SimulatedAdMediation& ads);
    ~AdOverlay() override;

    void ShowAdvert(const sdk::AdvertView& view) override;
    void HideAdvert() override;
    void SetBanner(bool shown, float heightPoints) override;

  private:
    eng::Object& Canvas();

    eng::Context& ctx_;
    sdk::SimulatedAdMediation& ads_;
    eng::Ref<eng::Object> canvas_;
    eng::Ref<eng::Object> advert_;
    eng::Ref<eng::Object> banner_;
};

// The line under the advert: what its wait is for, the seconds left rounded up, and once it is over
// what comes next. Only a rewarded video (kind "Rewarded video") pays anything; an interstitial
// just keeps the player until it can be closed.
std::string AdvertCountdownText(const std::string& kind, double secondsLeft);

// Installs an overlay into the context's simulated ad mediation when there is one (the app's
// desktop services); returns null otherwise. The overlay is owned by the context.
AdOverlay* InstallAdOverlay(eng::Context& ctx);

} // namespace app
