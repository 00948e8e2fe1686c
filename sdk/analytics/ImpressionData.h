// One impression-level revenue record, as the ad-mediation SDK reports it for every advert shown.
// Plain data: the mediation stand-in fills it, the analytics service forwards it.
#pragma once

#include <string>

namespace sdk {

struct ImpressionData {
    std::string auctionId;
    std::string adUnit;  // "rewarded_video", "interstitial", "banner"
    std::string country; // ISO 3166 alpha-2, "DE"
    std::string placement;
    std::string adNetwork; // the network that won the auction
    std::string instanceName;
    std::string instanceId;
    double revenue = 0.0;  // US dollars for this one impression, >= 0
    std::string precision; // how exact the revenue is: "BID", "RATE", "CPM"
    std::string ab;        // the mediation A/B group, "A" or "B"
    std::string segmentName;
    double lifetimeRevenue = 0.0; // US dollars of this user so far, >= 0
    std::string encryptedCpm;

    bool operator==(const ImpressionData&) const = default;
};

} // namespace sdk
