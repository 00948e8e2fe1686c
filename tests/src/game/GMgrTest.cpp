#include "src/game/GMgr.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

TEST(GMgrReward, DiamondHitsPayByTheTable) {
    struct Row {
        int hits, coins;
    };
    for (Row r : {Row{0, 1}, Row{1, 1}, Row{2, 2}, Row{7, 7}, Row{8, 8}, Row{9, 11}, Row{10, 15}, Row{12, 22},
                  Row{20, 56}, Row{30, 106}, Row{50, 229}, Row{100, 620}})
        EXPECT_EQ(GMgr::GenerateDiamondCountFromFinish(r.hits), r.coins) << r.hits << " hits";
}

} // namespace
} // namespace Halvio
