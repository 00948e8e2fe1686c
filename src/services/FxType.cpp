/*
 * Turns an FxType value into its name by using the value as an index into a fixed table. The table
 * therefore has to follow the order of the enum, which runs without gaps from 0 to kFxTypeCount -
 * 1.
 */
#include "src/services/FxType.h"

namespace Halvio {

const char* FxTypeName(FxType type) {
    // BALLS_1 has the value 2 and so reads the third entry. A new effect needs its enum value, its
    // name at the same index and a larger kFxTypeCount; with a name too few, the last slot would
    // hold a null pointer.
    static constexpr const char* kNames[kFxTypeCount] = {"NONE",
                                                         "SAMPLE_1",
                                                         "BALLS_1",
                                                         "BALLS_2",
                                                         "BALLS_3",
                                                         "FAIL",
                                                         "WIN",
                                                         "PLATE_1",
                                                         "PLATE_2",
                                                         "PLATE_3",
                                                         "WHOOSH",
                                                         "MARBLES_1",
                                                         "MARBLES_2",
                                                         "MARBLES_3",
                                                         "MARBLES_4",
                                                         "SHOP_WIN",
                                                         "SHOP_TICK",
                                                         "SKIN_UNLOCK_LEVELCOMPLETED",
                                                         "MONEY_COUNTER",
                                                         "COLLECT_COIN",
                                                         "PROGRESS_TICK",
                                                         "CASTLE_HIT",
                                                         "CANNON_SHOT",
                                                         "GRINDER",
                                                         "DIAMOND_EXPLODE"};
    const int i = static_cast<int>(type);
    // The range is tested before the table is read: 24 gives "DIAMOND_EXPLODE", while 25 or -1
    // gives "". NONE is inside the range and gives "NONE", not an empty string.
    return i >= 0 && i < kFxTypeCount ? kNames[i] : "";
}

} // namespace Halvio
