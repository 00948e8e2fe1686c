/*
 * Drives the ad manager against fake SDKs: a test raises SDK callbacks by hand, steps frames, and
 * reads the recorded calls, the log, the time scale and the volume. Opening an advert freezes and
 * mutes the game within the callback, and closing it undoes both at once, while rewards and
 * analytics events wait for a later frame. That is why many tests check once directly after a
 * callback and again after a frame. Most need Initialize first, since it is what subscribes the
 * manager to the callbacks. Stored values and settings files that the start reads are set before
 * it.
 */
#include "src/monetisation/AdManager.h"

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PlatformInfo.h"
#include "src/game/GMgr.h"
#include "src/monetisation/MonetisationSettings.h"
#include "src/persistence/DDOL.h"
#include "src/persistence/Storage.h"
#include "tests/src/monetisation/MonetisationWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace Halvio {
namespace {

using test::MonetisationWorld;
using Cb = sdk::AdCallbacks;

// Counts the calls that begin with the prefix; rfind from position 0 can match only there. A
// shortened prefix such as "NewAdEvent(FailedShow" therefore counts the event whatever its other
// arguments are.
int CountOf(const std::vector<std::string>& calls, std::string_view prefix) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// [SECTION] ShowRV's answers before anything is shown

struct ShowRVCase {
    const char* name;
    const char* platform;
    // False leaves no instance, as when the start-up scenes were skipped.
    bool withManager;
    bool loaded;
    // Matters only when no video is loaded: it then decides which of the two messages the player
    // gets.
    bool online;
    // True both for a reward granted on the spot and for a video that was started, so the next
    // field tells the two apart.
    bool expectResult;
    // The completion ran inside ShowRV itself, before it returned.
    bool expectRanAtOnce;
    const char* expectMessage; // "" = none
    int expectSdkShows;
};

class ShowRVPaths : public ::testing::TestWithParam<ShowRVCase> {};

// No frame is run here, so whatever is seen was done by ShowRV itself and not by a later update of
// the manager.
TEST_P(ShowRVPaths, AnswersAndSideEffects) {
    const ShowRVCase& c = GetParam();
    MonetisationWorld w(c.platform);
    std::vector<std::string> messages;
    AdManager::SetMessageHook([&](const std::string& text, float x, float y) {
        EXPECT_EQ(x, 0.5f);
        EXPECT_EQ(y, 0.5f);
        messages.push_back(text);
    });
    AdManager* mgr = c.withManager ? &w.AddAdManager() : nullptr;
    if (mgr) mgr->Initialize();
    w.ads.SetRewardedAvailable(c.loaded);
    w.ctx.Get<eng::PlatformInfo>().OverrideReachability(
        c.online ? eng::NetworkReachability::ViaLocalAreaNetwork : eng::NetworkReachability::NotReachable);
    int ran = 0;
    const bool result = AdManager::ShowRV(RewardedAdType::SHOP_RANDOM_SKIN, [&] { ++ran; });
    EXPECT_EQ(result, c.expectResult);
    EXPECT_EQ(ran, c.expectRanAtOnce ? 1 : 0);
    EXPECT_EQ(messages.size(), std::string_view(c.expectMessage).empty() ? 0u : 1u);
    if (!messages.empty()) {
        EXPECT_EQ(messages[0], c.expectMessage);
    }
    EXPECT_EQ(w.ads.CallsTo("ShowRewardedVideo").size(), static_cast<size_t>(c.expectSdkShows));
    if (mgr && !c.expectResult) {
        // A refused call leaves what the manager holds alone.
        EXPECT_EQ(mgr->rewardedAdType, RewardedAdType::OFFLINE_EARNINGS);
        EXPECT_FALSE(mgr->onRVComplete);
    }
    if (mgr && c.expectSdkShows) {
        EXPECT_EQ(mgr->rewardedAdType, RewardedAdType::SHOP_RANDOM_SKIN);
        EXPECT_EQ(w.ads.CallsTo("ShowRewardedVideo")[0], "ShowRewardedVideo(SHOP_RANDOM_SKIN)");
    }
    // Only the phone row gets here: a desktop grants the reward even without a manager, so there
    // is nothing to complain about.
    if (!c.withManager && !c.expectRanAtOnce) {
        EXPECT_TRUE(w.Logged("AdManager instance is null. The game wasn't launched from first scene"));
    }
}

// Both desktop rows have no video loaded and still succeed, which shows that availability is not
// asked there. The phone rows go through the refusals one by one: no manager, not loaded while
// online, not loaded while offline. The last row is the only one to reach the SDK, and its
// completion has to wait for the callbacks.
INSTANTIATE_TEST_SUITE_P(
    AdManager, ShowRVPaths,
    ::testing::Values(ShowRVCase{"DesktopGrantsAtOnce", "linux", true, false, true, true, true, "", 0},
                      ShowRVCase{"DesktopWithoutManager", "linux", false, false, true, true, true, "", 0},
                      ShowRVCase{"PhoneWithoutManager", "android", false, true, true, false, false, "", 0},
                      ShowRVCase{"NotLoadedOnline", "android", true, false, true, false, false,
                                 "Ad is loading. Please try again", 0},
                      ShowRVCase{"NotLoadedOffline", "ios", true, false, false, false, false,
                                 "There is no internet connection!", 0},
                      ShowRVCase{"LoadedStartsTheVideo", "android", true, true, true, true, false, "", 1}),
    [](const auto& row) { return std::string(row.param.name); });

// [SECTION] Start

TEST(AdManagerInitialize, StartsTheSdkInOrderOnce) {
    MonetisationWorld w;
    // Both values must be stored before Initialize, which hands them to the SDK as the user id and
    // as part of the segment.
    Storage::UserId.SetValue("user-7");
    Storage::UA_Campaign.SetValue("summer_ROAS");
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    // The second call must only log. The exact list below would show any request it repeated.
    mgr.Initialize();
    EXPECT_TRUE(mgr.Initialized());
    EXPECT_TRUE(w.Logged("AdManager already initialized [Skipping] (This is a normal behavior)"));
    // The whole list is compared, so the order counts: consent and user id come before Init, and
    // the subscription comes before the first banner and interstitial requests.
    EXPECT_EQ(w.ads.Calls(), (std::vector<std::string>{"SetConsent(true)", "SetUserId(user-7)",
                                                       "Init(1c5e0a7d3)", "Subscribe()", "LoadBanner(Bottom)",
                                                       "DisplayBanner()", "LoadInterstitial()",
                                                       "SetSegment(segment_all, ua_campaign=summer_ROAS)"}));
    EXPECT_EQ(w.ads.SubscriberCount(), 1u);
    EXPECT_EQ(w.social.CallsTo("SetNativeAdvertiserTrackingEnabled").size(), 1u);
    w.ads.Raise(&Cb::onSegmentReceived, std::string("segment_all"));
    EXPECT_TRUE(w.Logged("Segment received: segment_all"));
}

struct KeyCase {
    // Pasted into the JSON text unescaped, so a case must not contain quotes or backslashes.
    const char* key;
    bool valid;
};

class AppKeyValidation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AppKeyValidation, OnlyNineLowercaseHexCharactersStartTheSdk) {
    const KeyCase& c = GetParam();
    MonetisationWorld w;
    // Shadows the settings file and has to be in place before Initialize. The links are valid,
    // which leaves the key as the only thing that can be refused.
    w.engine.Resources().AddVirtualFile(
        "settings/services",
        std::string(R"({"adMediation": {"appKey": ")") + c.key +
            R"("}, "links": {"website": "https://a.example", "facebookPage": "https://b.example/p"}})");
    // The rule is checked directly first and then through the manager, where a bad key must stop
    // both the init and the subscription.
    EXPECT_EQ(MonetisationSettings::IsValidAppKey(c.key), c.valid);
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    EXPECT_EQ(w.ads.CallsTo("Init").size(), c.valid ? 1u : 0u);
    EXPECT_EQ(w.ads.SubscriberCount(), c.valid ? 1u : 0u);
    if (!c.valid) {
        EXPECT_TRUE(w.Logged("services.json"));
        EXPECT_TRUE(w.Logged("adMediation.appKey"));
    }
}

// The refused keys each break one part of the rule: capitals, eight characters, ten characters, a
// letter past f, and nothing at all. The last one is nine characters long with its leading space,
// so a check of the length alone would let it through.
INSTANTIATE_TEST_SUITE_P(AdManager, AppKeyValidation,
                         ::testing::Values(KeyCase{"1c5e0a7d3", true}, KeyCase{"000000000", true},
                                           KeyCase{"abcdef012", true}, KeyCase{"1C5E0A7D3", false},
                                           KeyCase{"1c5e0a7d", false}, KeyCase{"1c5e0a7d3f", false},
                                           KeyCase{"1c5e0a7dg", false}, KeyCase{"", false},
                                           KeyCase{" 1c5e0a7d", false}));

// A number in place of text must come back as an error that names file and field, not as an
// exception.
TEST(AdManagerInitialize, KeyThatIsNoTextNamesTheField) {
    auto r = MonetisationSettings::FromJson(nlohmann::json::parse(R"({"adMediation": {"appKey": 12345}})"),
                                            "content/settings/services.json");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.Error().file, "content/settings/services.json");
    EXPECT_EQ(r.Error().field, "adMediation.appKey");
    // The key is valid here, so the error can only come from the links. The https page passes and
    // the ftp website is the one named.
    auto links = MonetisationSettings::FromJson(
        nlohmann::json::parse(
            R"({"adMediation": {"appKey": "abcdef012"}, "links": {"website": "ftp://x", "facebookPage": "https://y"}})"),
        "f.json");
    ASSERT_FALSE(links);
    EXPECT_EQ(links.Error().field, "links.website");
}

// [SECTION] Rewarded videos: reward exactly once, whatever the order

enum class Step { Opened, Started, Rewarded, Ended, Closed, Frame, Pause, Resume };

struct OrderCase {
    const char* name;
    // Raised in this order after ShowRV has been accepted; Frame, Pause and Resume act on the game
    // instead of the SDK.
    std::vector<Step> steps;
    int expectRewards;
};

class RewardedOrder : public ::testing::TestWithParam<OrderCase> {};

// The completion is counted, not just noted, so a reward paid twice fails as well as one that is
// lost.
TEST_P(RewardedOrder, CompletionRunsOncePerRewardOnTheNextUpdate) {
    MonetisationWorld w;
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    w.ads.SetRewardedAvailable(true);
    int rewards = 0;
    ASSERT_TRUE(AdManager::ShowRV(RewardedAdType::LEVELCOMPLETE_DOUBLE_COINS, [&] { ++rewards; }));
    auto& app = w.ctx.Get<eng::AppLifecycle>();
    for (Step s : GetParam().steps) {
        switch (s) {
        case Step::Opened:
            w.ads.Raise(&Cb::onRewardedOpened);
            // Checked without a frame in between: the freeze must happen in the callback itself.
            EXPECT_EQ(w.TimeScale(), 0.0f);
            EXPECT_EQ(w.Volume(), 0.0f);
            break;
        case Step::Started:
            w.ads.Raise(&Cb::onRewardedStarted);
            break;
        case Step::Rewarded:
            w.ads.Raise(&Cb::onRewardedRewarded, std::string("LEVELCOMPLETE_DOUBLE_COINS"));
            // Holds for each row because none runs a frame between two rewards. A new row that did
            // so would fail here although the payment was right.
            EXPECT_EQ(rewards, 0) << "the reward is paid by the manager's update, not the callback";
            break;
        case Step::Ended:
            w.ads.Raise(&Cb::onRewardedEnded);
            break;
        case Step::Closed:
            w.ads.Raise(&Cb::onRewardedClosed);
            // Closing restores the game even when the reward has not come yet, as in
            // RewardAfterClose.
            EXPECT_EQ(w.TimeScale(), 1.0f);
            EXPECT_EQ(w.Volume(), 1.0f);
            break;
        case Step::Frame:
            w.Frame();
            break;
        case Step::Pause:
            app.Pause(eng::PauseReason::Background);
            break;
        case Step::Resume:
            app.Resume(eng::PauseReason::Background);
            break;
        }
    }
    // Gives the manager time for the update that pays the reward and for the later frame that
    // sends the analytics event.
    w.RunSeconds(0.1f);
    EXPECT_EQ(rewards, GetParam().expectRewards);
    // The flag must be used up by the payment, or the next update would pay again.
    EXPECT_FALSE(mgr.RV_RewardReady);
    EXPECT_TRUE(AdManager::AppCameBack_LeftGameForAd());
    // The reward's analytics event follows a frame later, with the type's name as placement.
    EXPECT_EQ(CountOf(w.analytics.Calls(), "NewAdEvent(RewardReceived, RewardedVideo, ironsource, "
                                           "LEVELCOMPLETE_DOUBLE_COINS)"),
              GetParam().expectRewards);
    // The video was shown once whether or not it earned a reward, so this count does not depend on
    // the row.
    EXPECT_EQ(CountOf(w.analytics.Calls(),
                      "NewAdEvent(Show, RewardedVideo, ironsource, LEVELCOMPLETE_DOUBLE_COINS)"),
              1);
}

// The close may come before the reward, with frames or a pause between them, and the reward must
// still be paid. Only the row without a Rewarded step expects 0.
INSTANTIATE_TEST_SUITE_P(
    AdManager, RewardedOrder,
    ::testing::Values(
        OrderCase{
            "RewardBeforeClose", {Step::Opened, Step::Started, Step::Ended, Step::Rewarded, Step::Closed}, 1},
        OrderCase{
            "RewardAfterClose", {Step::Opened, Step::Started, Step::Ended, Step::Closed, Step::Rewarded}, 1},
        OrderCase{"RewardFramesAfterClose",
                  {Step::Opened, Step::Started, Step::Closed, Step::Frame, Step::Frame, Step::Rewarded},
                  1},
        OrderCase{"PausedBetweenCloseAndReward",
                  {Step::Opened, Step::Closed, Step::Pause, Step::Frame, Step::Rewarded, Step::Resume},
                  1},
        OrderCase{"ClosedWithoutReward", {Step::Opened, Step::Started, Step::Ended, Step::Closed}, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Initialize is left out on purpose here: pause and resume are passed on without it.
TEST(AdManagerRewarded, PauseAndResumeReachTheSdk) {
    MonetisationWorld w;
    w.AddAdManager();
    auto& app = w.ctx.Get<eng::AppLifecycle>();
    app.Pause(eng::PauseReason::Background);
    EXPECT_TRUE(w.ads.Paused());
    app.Resume(eng::PauseReason::Background);
    EXPECT_FALSE(w.ads.Paused());
    EXPECT_EQ(w.ads.CallsTo("OnApplicationPause"),
              (std::vector<std::string>{"OnApplicationPause(true)", "OnApplicationPause(false)"}));
}

TEST(AdManagerRewarded, ShowFailureCreditsNothingAndLeavesTheGameRunning) {
    MonetisationWorld w;
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    w.ads.SetRewardedAvailable(true);
    int rewards = 0;
    ASSERT_TRUE(AdManager::ShowRV(RewardedAdType::SHOP_RANDOM_SKIN, [&] { ++rewards; }));
    w.ads.Raise(&Cb::onRewardedShowFailed, sdk::AdError{"expired", 1022});
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_EQ(w.Volume(), 1.0f);
    EXPECT_TRUE(w.Logged("[AdManager] RV AdShowFailed: expired Code: 1022"));
    // The failure is logged within the callback, but its event is sent only after a frame, so the
    // count is 0 now and 1 below.
    EXPECT_EQ(CountOf(w.analytics.Calls(), "NewAdEvent(FailedShow"), 0) << "analytics hear of it next frame";
    w.RunSeconds(0.1f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(
        CountOf(w.analytics.Calls(), "NewAdEvent(FailedShow, RewardedVideo, ironsource, SHOP_RANDOM_SKIN)"),
        1);

    // A network that opened the advert before failing must not leave the game frozen.
    w.ads.Raise(&Cb::onRewardedOpened);
    w.ads.Raise(&Cb::onRewardedShowFailed, sdk::AdError{"broken", 7});
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_EQ(w.Volume(), 1.0f);
}

TEST(AdManagerRewarded, RewardForAScreenThatIsGoneIsDropped) {
    MonetisationWorld w;
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    w.ads.SetRewardedAvailable(true);
    eng::Object& screen = w.ctx.GetWorld().CreateObject("Dialog");
    // Serves only as a component whose reference can be given to ShowRV as the one asking for the
    // reward.
    eng::Component& asker = screen.AddComponent<DDOL>();
    int rewards = 0;
    ASSERT_TRUE(AdManager::ShowRV(
        RewardedAdType::LEVELCOMPLETE_DOUBLE_COINS, [&] { ++rewards; }, asker.SelfRef()));
    w.ads.Raise(&Cb::onRewardedOpened);
    w.ctx.GetWorld().Destroy(screen);
    // The frame lets the destruction take effect before the reward arrives; the completion must
    // then not run, since its screen no longer exists.
    w.Frame();
    w.ads.Raise(&Cb::onRewardedRewarded, std::string("x"));
    w.ads.Raise(&Cb::onRewardedClosed);
    w.RunSeconds(0.1f);
    EXPECT_EQ(rewards, 0);
    // Only the reward is dropped. The close must still unfreeze the game.
    EXPECT_EQ(w.TimeScale(), 1.0f);
}

TEST(AdManagerRewarded, CallbacksAfterTheManagerIsGoneAreDropped) {
    MonetisationWorld w;
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    w.ads.Raise(&Cb::onSegmentReceived, std::string("s")); // subscribed and live
    // Destroying the object and running a frame must remove both the subscription and the
    // instance.
    w.ctx.GetWorld().Destroy(mgr.GetObject());
    w.Frame();
    EXPECT_EQ(w.ads.SubscriberCount(), 0u) << "the manager unsubscribes when destroyed";
    EXPECT_EQ(AdManager::Instance(), nullptr);
    // Called directly, because without a subscriber a raised callback would no longer get here.
    // With no manager left they must not freeze or mute the game, as nothing would undo it.
    AdManager::RewardedVideoListener::OnAdOpened();
    AdManager::RewardedVideoListener::OnAdRewarded("x");
    AdManager::InterstitialListener::OnAdOpened();
    w.RunSeconds(0.1f);
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_EQ(w.Volume(), 1.0f);
}

// Plays 300 videos with callbacks, frames and pauses mixed at random. Counting earned against
// credited finds both lost and doubled rewards, and a total carries over from one video to the
// next.
TEST(AdManagerRewarded, SeededStressOfShuffledCallbacksCreditsEveryEarnedReward) {
    MonetisationWorld w;
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    auto& app = w.ctx.Get<eng::AppLifecycle>();
    // A fixed seed makes a failing run repeatable with the same standard library; std::shuffle may
    // order things differently in another one.
    std::mt19937 rng(20261230);
    int credited = 0, earned = 0;
    for (int video = 0; video < 300; ++video) {
        w.ads.SetRewardedAvailable(true);
        ASSERT_TRUE(AdManager::ShowRV(RewardedAdType::LEVELCOMPLETE_DOUBLE_COINS, [&] { ++credited; }));
        // Nothing is available while the video plays, so the next round has to make one available
        // again.
        w.ads.SetRewardedAvailable(false);
        // Three of four videos earn a reward, about 225 of the 300.
        const bool earns = rng() % 4 != 0;
        std::vector<Step> tail = {Step::Ended, Step::Closed};
        if (earns) tail.push_back(Step::Rewarded);
        // Ended, Closed and Rewarded may come in any of their six orders; only Opened and Started
        // keep their place in front.
        std::shuffle(tail.begin(), tail.end(), rng);
        w.ads.Raise(&Cb::onRewardedOpened);
        w.ads.Raise(&Cb::onRewardedStarted);
        for (Step s : tail) {
            if (rng() % 3 == 0) w.Frame();
            // Pause and Resume are drawn separately, so an app may stay paused over several
            // callbacks or be resumed without a pause. The Resume after the loop ends whatever is
            // left open.
            if (rng() % 5 == 0) app.Pause(eng::PauseReason::Background);
            if (s == Step::Ended) w.ads.Raise(&Cb::onRewardedEnded);
            if (s == Step::Closed) w.ads.Raise(&Cb::onRewardedClosed);
            if (s == Step::Rewarded) w.ads.Raise(&Cb::onRewardedRewarded, std::string("p"));
            if (rng() % 5 == 0) app.Resume(eng::PauseReason::Background);
        }
        app.Resume(eng::PauseReason::Background);
        earned += earns ? 1 : 0;
        // The outstanding reward must be paid before the next ShowRV brings a new completion.
        w.Frame(); // the player is back in the game before the next video
        w.Frame();
    }
    EXPECT_EQ(credited, earned);
    // Guards against an empty success: the equality above would also hold if no video had earned
    // anything.
    EXPECT_GT(earned, 150);
}

// [SECTION] Interstitials

TEST(AdManagerInterstitial, LoadCheckWaitsThirtySecondsSinceTheLastReady) {
    MonetisationWorld w;
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize(); // one load request, both check times 0
    EXPECT_EQ(w.ads.CallsTo("LoadInterstitial").size(), 1u);
    EXPECT_EQ(mgr.PreviousInterstitialLoadCheck(), 0.0f);
    w.RunSeconds(1.0f);
    w.ads.Raise(&Cb::onInterstitialReady); // ready at ~1 s; then shown and gone
    // The manager keeps this time in milliseconds, so 1 s is 1000, with 20 ms allowed for the
    // frame steps.
    EXPECT_NEAR(mgr.PreviousInterstitialLoadSuccess(), 1000.0f, 20.0f);
    struct Row {
        // A point on the clock, not a duration, so the rows must be in rising order.
        float until; // seconds of game time
        size_t loads;
    };
    // Checks run at ~0, ~30, ~60, ~90 s; only those more than 30 s after the ready ask.
    for (Row r : {Row{29.9f, 1}, Row{31.0f, 1}, Row{59.9f, 1}, Row{60.5f, 2}, Row{89.9f, 2}, Row{90.5f, 3}}) {
        // RunSeconds takes a duration, hence the subtraction. The ready came at about 1 s: the
        // check at 30 s is only 29 s later and asks for nothing, while those at 60 s and 90 s are
        // 59 s and 89 s later and each ask once.
        w.RunSeconds(r.until - static_cast<float>(w.ctx.GetTime().GameTime()));
        EXPECT_EQ(w.ads.CallsTo("LoadInterstitial").size(), r.loads) << "at " << r.until << " s";
    }
    // While one is loaded the check asks for nothing.
    w.ads.SetInterstitialReady(true);
    // Forty seconds cover at least one more check, which must leave the count at 3.
    w.RunSeconds(40.0f);
    EXPECT_EQ(w.ads.CallsTo("LoadInterstitial").size(), 3u);
}

TEST(AdManagerInterstitial, ShowFreezesUntilClosedAndAsksForTheNext) {
    MonetisationWorld w;
    // Set before Initialize, so that the start finds an advert and asks for none. The single load
    // counted below then belongs to the close.
    w.ads.SetInterstitialReady(true);
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    AdManager::ShowInterstitial();
    EXPECT_EQ(w.ads.CallsTo("ShowInterstitial").size(), 1u);
    w.ads.Raise(&Cb::onInterstitialOpened);
    EXPECT_EQ(w.TimeScale(), 0.0f);
    EXPECT_EQ(w.Volume(), 0.0f);
    w.ads.Raise(&Cb::onInterstitialClosed);
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_EQ(w.Volume(), 1.0f);
    EXPECT_EQ(w.ads.CallsTo("LoadInterstitial").size(), 1u)
        << "loaded already at start, so only the close asks";
    // No frame has run since the close, so the game time read here is still the one the manager
    // used for its 90 s.
    EXPECT_NEAR(mgr.NextInterstitialTime(), static_cast<float>(w.ctx.GetTime().GameTime()) + 90.0f, 0.01f);
    w.Frame();
    EXPECT_EQ(CountOf(w.analytics.Calls(), "NewAdEvent(Show, Interstitial, ironsource, interstitial)"), 1);
}

TEST(AdManagerInterstitial, AdsRemovedHideTheBannerAndSkipInterstitialsButKeepRewardedVideos) {
    MonetisationWorld w;
    // Has to be stored before Initialize, which decides there whether the banner is displayed or
    // hidden.
    Storage::AdsRemoved.SetValue(true);
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    EXPECT_EQ(w.ads.CallsTo("DisplayBanner").size(), 0u);
    EXPECT_EQ(w.ads.CallsTo("HideBanner").size(), 1u);
    EXPECT_TRUE(w.Logged("No ads activated, hiding banner"));
    // An explicit request to show the banner must lose against the purchase.
    mgr.ToggleBanner(true);
    EXPECT_FALSE(w.ads.IsBannerShown());
    w.ads.SetInterstitialReady(true);
    AdManager::ShowInterstitial();
    EXPECT_EQ(w.ads.CallsTo("ShowInterstitial").size(), 0u);
    EXPECT_TRUE(w.Logged("User is premium, skipping interstitial"));
    w.ads.SetRewardedAvailable(true);
    // Rewarded videos are asked for by the player, so the purchase must not block them.
    EXPECT_TRUE(AdManager::ShowRV(RewardedAdType::SHOP_RANDOM_SKIN, [] {}));
    EXPECT_EQ(w.ads.CallsTo("ShowRewardedVideo").size(), 1u);

    // With the flag taken back the same call shows the banner, so it was the flag that held it
    // back. The flag is then set again while the banner is up, and CheckBannerIfPremium must take
    // it down.
    Storage::AdsRemoved.SetValue(false);
    mgr.ToggleBanner(true);
    EXPECT_TRUE(w.ads.IsBannerShown());
    Storage::AdsRemoved.SetValue(true);
    mgr.CheckBannerIfPremium();
    EXPECT_FALSE(w.ads.IsBannerShown());
}

// [SECTION] Impressions

TEST(AdManagerImpression, EachImpressionIsOneRevenueRecordInDollars) {
    MonetisationWorld w;
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    sdk::ImpressionData d;
    d.auctionId = "auc-1";
    d.adUnit = "rewarded_video";
    d.placement = "SHOP_RANDOM_SKIN";
    d.adNetwork = "AdMob";
    d.instanceName = "AdMob_rv";
    d.instanceId = "123";
    d.revenue = 0.0125;
    w.ads.Raise(&Cb::onImpressionSuccess, std::optional<sdk::ImpressionData>(d));
    // An impression without data must be logged and add no record, which is why one revenue is
    // expected after two callbacks.
    w.ads.Raise(&Cb::onImpressionSuccess, std::optional<sdk::ImpressionData>());
    EXPECT_TRUE(w.Logged("Missing impression data"));
    ASSERT_EQ(w.attribution.Revenues().size(), 1u);
    const sdk::AdRevenue& r = w.attribution.Revenues()[0];
    EXPECT_EQ(r.adPlatform, "ironsource");
    EXPECT_EQ(r.currency, "USD");
    EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
    // The names do not line up: the ad unit id and name come from the instance, while the
    // impression's own adUnit ends up as adType.
    EXPECT_EQ(r.adUnitId, "123");
    EXPECT_EQ(r.adUnitName, "AdMob_rv");
    EXPECT_EQ(r.impressionId, "auc-1");
    EXPECT_EQ(r.networkName, "AdMob");
    EXPECT_EQ(r.placementName, "SHOP_RANDOM_SKIN");
    EXPECT_EQ(r.adType, "rewarded_video");
}

} // namespace
} // namespace Halvio

namespace Halvio {
namespace {

// The advert's time reaches the playtime through the game manager's hooks, although the game's
// own clock stands still while it is open.
TEST(AdManagerPlaytime, AdvertTimeCountsAsPlaytime) {
    test::MonetisationWorld w;
    int64_t nowMs = 1767225600000;
    // The clock reads the local variable through a reference, so adding to nowMs moves real time
    // forward without touching the game's time.
    w.ctx.SetClock([&nowMs] { return nowMs; });
    // Loading the main scene is what brings the GMgr instance whose playtime is read below.
    w.engine.LoadScene("Halvio_MainScene");
    w.Frame();
    GMgr* g = GMgr::Instance();
    ASSERT_NE(g, nullptr);
    AdManager& mgr = w.AddAdManager();
    mgr.Initialize();
    w.ads.SetRewardedAvailable(true);
    const float before = g->TotalPlaytimeCached;
    ASSERT_TRUE(AdManager::ShowRV(RewardedAdType::LEVELCOMPLETE_DOUBLE_COINS, [] {}));
    w.ads.Raise(&sdk::AdCallbacks::onRewardedOpened);
    for (int i = 0; i < 30; ++i) { // 30 s of advert, one second a frame
        nowMs += 1000;
        w.Frame();
    }
    EXPECT_NEAR(g->TotalPlaytimeCached, before, 0.001f) << "the frozen game adds nothing by itself";
    w.ads.Raise(&sdk::AdCallbacks::onRewardedClosed);
    // Read straight after the close with no frame between: the 30 steps of 1000 ms must be added
    // in one go by the close itself.
    EXPECT_NEAR(g->TotalPlaytimeCached, before + 30.0f, 0.001f);
    // The stored playtime is in whole seconds, so the fraction is cut off.
    EXPECT_EQ(Storage::TotalPlaytime.Value(), static_cast<int>(before + 30.0f));
}

} // namespace
} // namespace Halvio
