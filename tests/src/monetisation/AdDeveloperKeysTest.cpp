/*
 * Checks the developer keys by pressing V and N through scripted input and reading what reached
 * the fake ad SDK and the log. V asks for a rewarded video and N for an interstitial, both through
 * the ad manager. The first test follows one video from the press to the granted reward; the
 * second covers the worlds in which a press must show nothing.
 */
#include "src/monetisation/AdDeveloperKeys.h"

#include "engine/platform/Input.h"
#include "tests/src/monetisation/MonetisationWorld.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

using test::MonetisationWorld;

// Two frames pass after the scripted press, so the checks that follow see its effect.
void Press(MonetisationWorld& w, eng::Key key) {
    w.engine.Input().Script().KeyPress(key);
    w.Frame();
    w.Frame();
}

TEST(AdDeveloperKeys, OnAPhoneEachPressAsksTheAdManagerForAnAdvert) {
    MonetisationWorld w("android");
    w.AddAdManager().Initialize(); // as the start-up scenes do
    auto& keys = w.ctx.Add<AdDeveloperKeys>(w.ctx);
    Press(w, eng::Key::V);
    EXPECT_TRUE(w.ads.CallsTo("ShowRewardedVideo").empty()) << "no video loaded yet";
    w.ads.SetRewardedAvailable(true);
    Press(w, eng::Key::V);
    EXPECT_EQ(w.ads.CallsTo("ShowRewardedVideo"),
              (std::vector<std::string>{"ShowRewardedVideo(OFFLINE_EARNINGS)"}));
    w.ads.Raise(&sdk::AdCallbacks::onRewardedOpened);
    w.Frame();
    EXPECT_TRUE(w.Logged("Developer key: time scale 0.000000, master volume 0.000000"));
    // Reward and close arrive in the same frame; the count is read only after the next one,
    // because the manager pays rewards in its update.
    w.ads.Raise(&sdk::AdCallbacks::onRewardedRewarded, std::string("OFFLINE_EARNINGS"));
    w.ads.Raise(&sdk::AdCallbacks::onRewardedClosed);
    w.Frame();
    EXPECT_EQ(keys.RewardsGranted(), 1);
    EXPECT_TRUE(w.Logged("Developer key: time scale 1.000000, master volume 1.000000"));
    w.ads.SetInterstitialReady(true);
    Press(w, eng::Key::N);
    EXPECT_EQ(w.ads.CallsTo("ShowInterstitial").size(), 1u);
}

// A desktop ignores the keys; a phone run that skipped the start-up scenes (--scene) has no ad
// manager, and a press says so instead of starting one behind the tracking question's back.
TEST(AdDeveloperKeys, WithoutAnAdManagerOrOnADesktopThePressesShowNothing) {
    struct Row {
        const char* platform;
        bool saysThereIsNoAdManager;
    };
    for (const Row& r : {Row{"linux", false}, Row{"android", true}}) {
        SCOPED_TRACE(r.platform);
        MonetisationWorld w(r.platform);
        w.ctx.Add<AdDeveloperKeys>(w.ctx);
        Press(w, eng::Key::V);
        Press(w, eng::Key::N);
        // Holds for both rows: a press must not create the manager. Only the phone row logs that
        // it is missing.
        EXPECT_EQ(AdManager::Instance(), nullptr);
        EXPECT_TRUE(w.ads.Calls().empty());
        EXPECT_EQ(w.Logged("AdManager instance is null"), r.saysThereIsNoAdManager);
    }
}

} // namespace
} // namespace Halvio
