// Whole cannon phases of the headless game with every shot aimed at the diamond, as a player
// following the gem does: the castle takes the shots first, comes down far enough for the reveal,
// and the diamond bursts only after it showed.
#include "src/finish/FinishDiamond.h"
#include "tests/src/support/PlayedLevel.h"

#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <iostream>

namespace Halvio {
namespace {

using test::PlayedLevel;

struct SalvoAtTheGem {
    int partsBeforeFirstHit = -1; // parts down when the first bullet reached the gem
    bool revealedBeforeFirstHit = false;
    bool revealed = false;
    int hitsAtReveal = -1;
    int hits = 0;
    bool burst = false;
    bool burstAfterReveal = false;
    bool awakeAtFirstHit = false;
    int partsDown = 0;
};

SalvoAtTheGem PlaySalvoAtTheGem(PlayedLevel& level) {
    SalvoAtTheGem out;
    FinishDiamond& diamond = *level.Finish().diamond;
    FinishLine& finish = level.Finish();
    const bool done = level.game.RunUntil(
        [&] {
            level.Cannon().cursorPos = level.CursorForShotAt(diamond.meshRenderer->GetTransform().Position());
            if (diamond.AccumulatedShots > 0 && out.partsBeforeFirstHit < 0) {
                out.partsBeforeFirstHit =
                    finish.DiamondRevealed ? finish.CastlePartsRequired : finish.CastlePartsCollected;
                out.revealedBeforeFirstHit = finish.DiamondRevealed;
                out.awakeAtFirstHit = finish.CastleAwake();
            }
            if (finish.DiamondRevealed && !out.revealed) {
                out.revealed = true;
                out.hitsAtReveal = diamond.AccumulatedShots;
            }
            if (diamond.Exploded && !out.burst) {
                out.burst = true;
                out.burstAfterReveal = out.revealed;
            }
            return !level.Cannon().ShootingEnabled && level.Gm().Finished;
        },
        12.0f);
    EXPECT_TRUE(done) << "the salvo did not end";
    level.game.RunSeconds(0.2f);
    out.burst = out.burst || diamond.Exploded;
    out.hits = diamond.AccumulatedShots;
    out.partsDown = finish.CastlePartsCollected;
    return out;
}

// Every castle, at a salvo of ordinary play (the bot stores about 100 grains over the first two
// levels of a cycle) and at one of more than twice that.
TEST(CastleShield, AnAimedSalvoBringsTheCastleDownBeforeTheGemAndBurstsItAfterTheReveal) {
    for (int dust : {120, 400}) {
        for (int levelTotal : {3, 6, 9}) {
            PlayedLevel level(levelTotal, dust);
            ASSERT_TRUE(level.loaded);
            const std::string name = level.Finish().castle->Name();
            SCOPED_TRACE(name + ", " + std::to_string(dust) + " dust");
            level.RunToFinish();
            ASSERT_TRUE(level.GrindToCannon());
            level.StartSalvo();
            const int bullets = level.Cannon().BulletsLeft;
            const SalvoAtTheGem s = PlaySalvoAtTheGem(level);
            const int parts = level.Finish().CastlePartsRequired;
            std::cout << name << " (" << parts << " parts), " << bullets
                      << " bullets: " << s.partsBeforeFirstHit
                      << " parts down before the first hit on the gem"
                      << (s.revealedBeforeFirstHit ? " (revealed)" : "") << ", reveal "
                      << (s.revealed ? "reached" : "not reached") << " at " << s.hitsAtReveal << " hits, "
                      << s.partsDown << " down in all, castle hit before the gem " << s.awakeAtFirstHit
                      << ", " << s.hits << " hits in all, burst " << (s.burst ? "yes" : "no") << "\n";
            EXPECT_TRUE(s.revealed) << "the castle never came down to its last three parts";
            EXPECT_TRUE(s.revealedBeforeFirstHit) << "a bullet reached the gem inside the castle";
            EXPECT_GT(s.hits, 3) << "the revealed gem is out of the salvo's reach";
            EXPECT_TRUE(s.burst);
            EXPECT_TRUE(s.burstAfterReveal);
        }
    }
}

} // namespace
} // namespace Halvio
