// How a simulated advert reaches the screen. The sdk layer draws nothing itself: the app installs
// a presenter built on the engine's UI, and the service calls it on the main thread. Without one
// (headless) adverts are not drawn and close themselves when their time is up.
#pragma once

#include <string>

namespace sdk {

struct AdvertView {
    std::string kind;     // "Rewarded video", "Interstitial"
    std::string network;  // the network that "won" the impression
    double seconds = 0.0; // how long it runs before it can be closed
};

class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    // Cover the whole game with the advert. The presenter calls the service's PlayerClosedAdvert()
    // when the player closes it (and PlayerClickedAdvert() on a tap on the advert itself).
    virtual void ShowAdvert(const AdvertView& view) = 0;
    // The advert is over (closed by the player, or by the service): take it off the screen.
    virtual void HideAdvert() = 0;
    // The banner at the bottom: shown with its height in points (50 for the standard size).
    virtual void SetBanner(bool shown, float heightPoints) = 0;
};

} // namespace sdk
