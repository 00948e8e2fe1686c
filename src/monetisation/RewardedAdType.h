// Which reward a rewarded video pays; the name is also the placement reported to analytics.
#pragma once

#include <string_view>

namespace Halvio {

enum class RewardedAdType { OFFLINE_EARNINGS = 0, LEVELCOMPLETE_DOUBLE_COINS = 1, SHOP_RANDOM_SKIN = 2 };

constexpr std::string_view NameOf(RewardedAdType type) {
    switch (type) {
    case RewardedAdType::OFFLINE_EARNINGS:
        return "OFFLINE_EARNINGS";
    case RewardedAdType::LEVELCOMPLETE_DOUBLE_COINS:
        return "LEVELCOMPLETE_DOUBLE_COINS";
    case RewardedAdType::SHOP_RANDOM_SKIN:
        return "SHOP_RANDOM_SKIN";
    }
    return "UNKNOWN";
}

} // namespace Halvio
