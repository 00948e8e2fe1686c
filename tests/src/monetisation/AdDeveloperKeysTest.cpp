#include "src/monetisation/AdDeveloperKeys.h"

#include "engine/platform/Input.h"
#include "tests/src/monetisation/MonetisationWorld.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

using test::MonetisationWorld;

void Press(MonetisationWorld& w, eng::Key key) {
    w.engine.Input().Script().KeyPress(key);
    w.Frame();
    w.Frame();
}

TEST(AdDeveloperKeys, OnAPhoneTheFirstPressStartsAdvertsAndTheNextShowsOne) {
    MonetisationWorld w("android");
    auto& keys = w.ctx.Add<AdDeveloperKeys>(w.ctx);
    Press(w, eng::Key::V);
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_TRUE(AdManager::Instance()->Initialized());
    EXPECT_TRUE(w.ads.CallsTo("ShowRewardedVideo").empty());
    w.ads.SetRewardedAvailable(true);
    Press(w, eng::Key::V);
    EXPECT_EQ(w.ads.CallsTo("ShowRewardedVideo"),
              (std::vector<std::string>{"ShowRewardedVideo(OFFLINE_EARNINGS)"}));
    w.ads.Raise(&sdk::AdCallbacks::onRewardedOpened);
    w.Frame();
    EXPECT_TRUE(w.Logged("Developer key: time scale 0.000000, master volume 0.000000"));
    w.ads.Raise(&sdk::AdCallbacks::onRewardedRewarded, std::string("OFFLINE_EARNINGS"));
    w.ads.Raise(&sdk::AdCallbacks::onRewardedClosed);
    w.Frame();
    EXPECT_EQ(keys.RewardsGranted(), 1);
    EXPECT_TRUE(w.Logged("Developer key: time scale 1.000000, master volume 1.000000"));
    w.ads.SetInterstitialReady(true);
    Press(w, eng::Key::N);
    EXPECT_EQ(w.ads.CallsTo("ShowInterstitial").size(), 1u);
}

TEST(AdDeveloperKeys, OnADesktopTheKeysDoNothing) {
    MonetisationWorld w("linux");
    w.ctx.Add<AdDeveloperKeys>(w.ctx);
    Press(w, eng::Key::V);
    Press(w, eng::Key::N);
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_TRUE(w.ads.Calls().empty());
}

} // namespace
} // namespace Halvio
