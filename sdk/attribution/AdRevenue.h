// One advert's revenue as the attribution service takes it: who served it, what it earned, where
// it was shown. Plain data; the game builds it from the mediation SDK's impression record.
#pragma once

#include <string>

namespace sdk {

struct AdRevenue {
    std::string adPlatform;       // the mediation platform, "ironsource"; required
    std::string currency = "USD"; // ISO 4217, three capital letters
    double revenue = 0.0;         // in `currency`, >= 0
    std::string adUnitId;
    std::string adUnitName;
    std::string impressionId;
    std::string networkName; // the network that served the advert
    std::string placementName;
    std::string adType; // "rewarded_video", "interstitial", "banner"

    bool operator==(const AdRevenue&) const = default;
};

} // namespace sdk
