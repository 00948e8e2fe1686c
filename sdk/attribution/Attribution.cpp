/*
 * Tests a revenue record in order (platform, currency, amount) and returns the first objection as
 * text, so an empty string means acceptable.
 */
#include "sdk/attribution/Attribution.h"

#include <cmath>

namespace sdk {

std::string Attribution::CheckAdRevenue(const AdRevenue& r) {
    if (r.adPlatform.empty()) return "the ad platform is empty; it is required";
    bool isoCurrency = r.currency.size() == 3;
    for (char c : r.currency)
        isoCurrency = isoCurrency && c >= 'A' && c <= 'Z';
    if (!isoCurrency) return "the currency \"" + r.currency + "\" is not an ISO 4217 code such as USD";
    // NaN compares false with everything, so the sign test below would let it through.
    if (!std::isfinite(r.revenue)) return "the revenue is not a number";
    if (r.revenue < 0.0) return "the revenue is negative (" + std::to_string(r.revenue) + ")";
    return {};
}

} // namespace sdk
