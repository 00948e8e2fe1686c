// The diamond's particle effects through a level of the main scene: the idle effects run while it
// floats, the hit effects play on hits (at most once per 0.3 s), and the burst stops the idle
// effects, throws one gem per coin and its shards.
#include "src/finish/FinishDiamond.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/services/Feedback.h"
#include "src/services/GamePool.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

class DiamondEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Store().SetInt("tutorial_done", 1);
        game.LoadMainScene();
        ASSERT_TRUE(game.RunUntil(
            [] {
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            10.0f));
        game.RunSeconds(0.5f);
        ASSERT_NE(Gm().finishLine.Get(), nullptr);
        diamond = Gm().finishLine->diamond.Get();
        ASSERT_NE(diamond, nullptr);
        ASSERT_FALSE(diamond->particleSystems.empty()) << "the diamond has no idle effects";
        ASSERT_FALSE(diamond->hitParticleSystems.empty()) << "the diamond has no hit effects";
        ASSERT_TRUE(diamond->gemsPS);
    }
    test::GameWorld game;
    FinishDiamond* diamond = nullptr;
    GMgr& Gm() { return *GMgr::Instance(); }
    bool AllIdleEmitting() {
        for (auto& ps : diamond->particleSystems)
            if (!ps || !ps->IsEmitting()) return false;
        return true;
    }
    bool AnyIdleEmitting() {
        for (auto& ps : diamond->particleSystems)
            if (ps && ps->IsEmitting()) return true;
        return false;
    }
    bool AnyHitPlaying() {
        for (auto& ps : diamond->hitParticleSystems)
            if (ps && ps->IsPlaying()) return true;
        return false;
    }
};

// Idle on from the start, hit effects on a hit, throttled, and the effects follow the gem when
// it rises out of the castle.
TEST_F(DiamondEffects, IdleRunsAndHitsPlayTheHitEffectsAtMostEveryThirdOfASecond) {
    EXPECT_TRUE(AllIdleEmitting());
    EXPECT_FALSE(AnyHitPlaying());
    for (auto& ps : diamond->particleSystems)
        EXPECT_GT(ps->ParticleCount(), 0) << ps->GetObject().Name() << " shows nothing";

    game.RunSeconds(0.4f); // past the hit effects' throttle of a fresh game clock
    diamond->OnDiamondCollision();
    game.Frame();
    EXPECT_TRUE(AnyHitPlaying());
    const int sparks = diamond->hitParticleSystems[0]->ParticleCount();
    EXPECT_GT(sparks, 0);
    game.RunSeconds(0.1f);
    diamond->OnDiamondCollision(); // within 0.3 s: no second round of sparks
    game.Frame();
    EXPECT_LE(diamond->hitParticleSystems[0]->ParticleCount(), sparks);
    EXPECT_EQ(diamond->AccumulatedShots, 2);
    EXPECT_TRUE(AllIdleEmitting()) << "hits must not stop the idle effects";

    const eng::Vec3 before = diamond->particleSystems[0]->GetTransform().Position();
    Gm().finishLine->RevealDiamond();
    game.RunSeconds(0.6f);
    const eng::Vec3 after = diamond->particleSystems[0]->GetTransform().Position();
    const eng::Vec3 gem = diamond->meshRenderer->GetTransform().Position();
    EXPECT_GT(after.y - before.y, 2.0f) << "the idle effects stayed in the castle";
    EXPECT_LT((after - gem).Length(), 1.0f);
}

// The burst: idle effects keep running through the shake and stop at 1.3 s, when the mesh goes,
// one gem flies per coin and the shards are handed out.
TEST_F(DiamondEffects, TheBurstStopsTheIdleEffectsAndThrowsGemsAndShards) {
    Gm().CollectedCoins = 15;
    const std::string shards(Feedback::TemplateName(FeedbackType::DiamondShards));
    const int freeShards = GamePool::Instance()->FreeCount(shards);
    diamond->Explode();
    game.RunSeconds(1.2f);
    EXPECT_TRUE(AllIdleEmitting()) << "stopped before the burst";
    EXPECT_TRUE(diamond->meshRenderer->Enabled());
    EXPECT_EQ(diamond->gemsPS->ParticleCount(), 0);
    game.RunSeconds(0.15f);
    EXPECT_FALSE(AnyIdleEmitting());
    EXPECT_FALSE(diamond->meshRenderer->Enabled());
    EXPECT_EQ(diamond->gemsPS->ParticleCount(), 15) << "one gem per coin";
    EXPECT_EQ(GamePool::Instance()->FreeCount(shards), freeShards - 1) << "no shards";
    const int hits = diamond->AccumulatedShots;
    diamond->OnDiamondCollision();
    EXPECT_EQ(diamond->AccumulatedShots, hits) << "a hit after the burst counted";
}

} // namespace
} // namespace Halvio
