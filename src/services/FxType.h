// The game's sound effects. A value's name is also its clip's file name under "Sounds/FX/".
#pragma once

#include <cstdint>

namespace Halvio {

enum class FxType : int32_t {
    NONE = 0, // never plays
    SAMPLE_1 = 1,
    BALLS_1 = 2,
    BALLS_2 = 3,
    BALLS_3 = 4,
    FAIL = 5,
    WIN = 6,
    PLATE_1 = 7,
    PLATE_2 = 8,
    PLATE_3 = 9,
    WHOOSH = 10,
    MARBLES_1 = 11,
    MARBLES_2 = 12,
    MARBLES_3 = 13,
    MARBLES_4 = 14,
    SHOP_WIN = 15,
    SHOP_TICK = 16,
    SKIN_UNLOCK_LEVELCOMPLETED = 17,
    MONEY_COUNTER = 18,
    COLLECT_COIN = 19,
    PROGRESS_TICK = 20,
    CASTLE_HIT = 21,
    CANNON_SHOT = 22,
    GRINDER = 23,
    DIAMOND_EXPLODE = 24,
};

inline constexpr int kFxTypeCount = 25;

// "BALLS_1": the clip's file name; "" for a value outside the enum.
const char* FxTypeName(FxType type);

} // namespace Halvio
