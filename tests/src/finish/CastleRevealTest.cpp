/*
 * Feeds fallen parts to GMgr::OnCastlePartCollected by hand and watches the FinishLine it is
 * linked to. Each castle size gets its own manager and finish line, and after each call the test
 * reads both the reveal flag and the collected count.
 */
#include "src/finish/CastlePart.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

using test::GameFixture;

// All but three parts of a castle have to come down; from then on nothing more counts.
TEST_F(GameFixture, TheDiamondShowsOnceAllButThreePartsAreDown) {
    // A 20-part castle reveals at 20 - 3 = 17. With 2 parts the sum is negative, so the first part
    // down reveals.
    struct Row {
        int parts;
        int revealedBy;
    };
    for (Row row : {Row{20, 17}, Row{5, 2}, Row{4, 1}, Row{2, 1}}) {
        SCOPED_TRACE(std::to_string(row.parts) + " parts");
        eng::World& world = game.World();
        eng::Object& gmObject = world.CreateObject("GameManager");
        GMgr& gm = gmObject.AddComponent<GMgr>();
        eng::Object& finishObject = world.CreateObject("FinishLine");
        FinishLine& finish = finishObject.AddComponent<FinishLine>();
        // One part is passed on every call: the count goes by calls, not by distinct parts.
        auto& part = finishObject.AddComponent<CastlePart>();
        gm.finishLine = eng::Ref<FinishLine>(&finish);
        finish.CastlePartsRequired = row.parts;

        // The calls go on past the reveal: for 20 parts the count jumps from 16 to 20 at call 17
        // and must still read 20 after call 20.
        for (int i = 1; i <= row.parts; ++i) {
            gm.OnCastlePartCollected(part);
            if (i < row.revealedBy) {
                EXPECT_FALSE(finish.DiamondRevealed) << "after " << i;
                EXPECT_EQ(finish.CastlePartsCollected, i);
            } else {
                EXPECT_TRUE(finish.DiamondRevealed) << "after " << i;
                EXPECT_EQ(finish.CastlePartsCollected, row.parts) << "the bar shows full";
            }
        }
        world.DestroyImmediate(gmObject);
        world.DestroyImmediate(finishObject);
    }
}

} // namespace
} // namespace Halvio
