// The full-screen advert in the window: its countdown line says what the wait is for (only a
// rewarded video pays anything), and the close button comes when the count is up.
#include "app/AdOverlay.h"

#include "engine/core/World.h"
#include "engine/ui/UI.h"
#include "sdk/mediation/AdPresenter.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AdvertCountdown, SaysWhatTheWaitIsFor) {
    struct Case {
        const char* kind;
        double secondsLeft;
        const char* shown;
    };
    for (const Case& c :
         {Case{"Rewarded video", 2.0, "Reward in 2 s"}, Case{"Rewarded video", 0.2, "Reward in 1 s"},
          Case{"Rewarded video", 0.0, "Thanks for watching!"}, Case{"Interstitial", 2.0, "Close in 2 s"},
          Case{"Interstitial", 1.4, "Close in 2 s"},
          Case{"Interstitial", 0.0, "Tap X to go back to the game"},
          Case{"Interstitial", -3.0, "Tap X to go back to the game"}})
        EXPECT_EQ(app::AdvertCountdownText(c.kind, c.secondsLeft), c.shown) << c.kind << " " << c.secondsLeft;
}

// An interstitial on the screen: it never promises a reward, and its close button shows only once
// the count is up.
TEST(AdvertCountdown, AnInterstitialCountsToItsCloseButton) {
    eng::test::HeadlessEngine engine;
    app::AdOverlay* overlay = app::InstallAdOverlay(engine.Ctx());
    ASSERT_NE(overlay, nullptr) << "the desktop services have the simulated mediation";
    overlay->ShowAdvert(sdk::AdvertView{"Interstitial", "House", 2.0});
    auto find = [&](const char* path) { return engine.Ctx().GetWorld().FindPath(path); };
    engine.RunFrames(1);
    eng::Object* countdown = find("AdvertOverlayCanvas/Advert/Countdown");
    eng::Object* close = find("AdvertOverlayCanvas/Advert/Close");
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(countdown->GetComponent<eng::Text>()->text, "Close in 2 s");
    EXPECT_FALSE(close->ActiveSelf());
    engine.RunSeconds(2.2f);
    EXPECT_EQ(countdown->GetComponent<eng::Text>()->text, "Tap X to go back to the game");
    EXPECT_TRUE(close->ActiveSelf());
    overlay->HideAdvert();
}

} // namespace
