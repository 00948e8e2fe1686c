// The ad manager on the simulated ad network itself: callbacks raised on the network's worker
// thread reach the manager through the engine's dispatcher at the start of frames.
#include "sdk/mediation/SimulatedAdMediation.h"
#include "src/monetisation/AdManager.h"
#include "tests/src/monetisation/MonetisationWorld.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

class AdvertEndToEnd : public ::testing::Test {
  protected:
    AdvertEndToEnd() {
        sdk::SimulatedAdMediationSetup s;
        s.dataDir = dir.Path();
        s.manualClock = true;
        net = &w.ctx.Get<sdk::Services>().ReplaceAdMediation(
            std::make_unique<sdk::SimulatedAdMediation>(s, w.ctx.GetDispatcher()));
    }
    // The network's clock moves, its worker catches up, and the game plays two frames: the first
    // takes the callbacks, the second runs what they queued for the next frame.
    void Pass(double seconds) {
        net->AdvanceClock(seconds);
        net->WaitIdle();
        w.Frame();
        w.Frame();
    }

    eng::test::ScratchDir dir;
    test::MonetisationWorld w{"android"};
    sdk::SimulatedAdMediation* net = nullptr;
};

TEST_F(AdvertEndToEnd, RewardedVideoFreezesTheGameAndPaysOnce) {
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    Pass(2.5);
    ASSERT_TRUE(mgr.IsRewardedVideoLoaded());
    EXPECT_EQ(mgr.RewardedState(), RewardedAdState::LOADED);
    EXPECT_TRUE(mgr.IsInterstitialLoaded());
    EXPECT_TRUE(net->IsBannerShown());
    int rewards = 0;
    ASSERT_TRUE(AdManager::ShowRV(RewardedAdType::LEVELCOMPLETE_DOUBLE_COINS, [&] { ++rewards; }));
    Pass(0.0);
    EXPECT_EQ(w.TimeScale(), 0.0f);
    EXPECT_EQ(w.Volume(), 0.0f);
    const double frozenAt = w.ctx.GetTime().GameTime();
    Pass(2.0);
    EXPECT_EQ(w.ctx.GetTime().GameTime(), frozenAt) << "no game time passes under the advert";
    Pass(3.5);
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_EQ(w.Volume(), 1.0f);
    EXPECT_EQ(rewards, 1);
    ASSERT_EQ(w.attribution.Revenues().size(), 2u) << "the banner, then the video";
    EXPECT_EQ(w.attribution.Revenues()[1].placementName, "LEVELCOMPLETE_DOUBLE_COINS");
    Pass(2.5);
    EXPECT_TRUE(mgr.IsRewardedVideoLoaded()) << "the next one loads by itself";
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertEndToEnd, InterstitialShowsAndTheNextOneIsRequested) {
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    Pass(2.5);
    AdManager::ShowInterstitial();
    Pass(0.0);
    EXPECT_EQ(w.TimeScale(), 0.0f);
    EXPECT_FALSE(mgr.IsInterstitialLoaded());
    Pass(5.0);
    EXPECT_EQ(w.TimeScale(), 1.0f);
    Pass(2.5);
    EXPECT_TRUE(mgr.IsInterstitialLoaded()) << "closing asks for the next";
}

} // namespace
} // namespace Halvio
