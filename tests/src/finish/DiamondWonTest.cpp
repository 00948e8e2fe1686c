#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "src/finish/CastlePart.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/screens/ScreenTextAnimation.h"
#include "tests/src/support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Halvio {
namespace {

using test::PlayedLevel;

// The salvo runs on after the castle gives up its diamond, so the moment it is won is marked: the
// gem sparkles, "Diamond!" pops up over the view and a tap is felt, once, when the diamond comes out.
TEST(DiamondWonTest, TheDiamondComingOutIsMarkedOnce) {
    PlayedLevel level(3, 800);
    level.RunToFinish();
    ASSERT_TRUE(level.GrindToCannon());
    ScreenTextAnimation* words = ScreenTextAnimation::Instance();
    ASSERT_NE(words, nullptr);
    ASSERT_NE(words->messageText.Get(), nullptr);
    FinishLine& finish = level.Finish();
    ASSERT_NE(finish.diamond.Get(), nullptr);
    ASSERT_FALSE(finish.diamond->hitParticleSystems.empty());
    CastlePart* part = finish.castle->GetComponentInChildren<CastlePart>();
    ASSERT_NE(part, nullptr);
    auto taps = [&] {
        const auto calls = level.game.haptics.CallsTo("PlayPreset");
        return std::count(calls.begin(), calls.end(), "PlayPreset(MediumImpact)");
    };
    const auto tapsBefore = taps();

    while (!finish.DiamondRevealed) {
        EXPECT_FALSE(words->GetObject().ActiveSelf()) << "no sign before the diamond is out";
        level.Gm().OnCastlePartCollected(*part);
    }
    level.game.RunSeconds(0.3f);
    EXPECT_TRUE(words->GetObject().ActiveSelf());
    EXPECT_EQ(words->messageText->text, GMgr::kDiamondWonText);
    EXPECT_EQ(std::string(GMgr::kDiamondWonText), "Diamond!");
    bool sparkling = false;
    for (const auto& ps : finish.diamond->hitParticleSystems)
        sparkling |= ps && ps->IsAlive();
    EXPECT_TRUE(sparkling);
    EXPECT_EQ(taps(), tapsBefore + 1);

    level.game.RunSeconds(ScreenTextAnimation::kSeconds);
    level.Gm().OnCastlePartCollected(*part);
    level.game.RunSeconds(0.3f);
    EXPECT_FALSE(words->GetObject().ActiveSelf()) << "a part down after the reveal changes nothing";
    EXPECT_EQ(taps(), tapsBefore + 1);
}

} // namespace
} // namespace Halvio
