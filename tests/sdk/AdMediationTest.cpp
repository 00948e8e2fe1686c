/*
 * Drives the simulated ad service on a hand-moved clock and checks which callbacks reach the
 * subscriber, in what order and on which thread. A callback travels in steps: moving the clock
 * makes work due, the worker runs it and queues the callback on the dispatcher, and draining the
 * dispatcher runs it on the test's thread. The fixture bundles these steps, so a test that expects
 * a callback must drain first. What was heard is kept as short strings, which lets a whole
 * sequence be compared at once.
 */
#include "sdk/mediation/SimulatedAdMediation.h"

#include "engine/core/Dispatcher.h"
#include "tests/sdk/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace sdk {
namespace {

using test::JsonLines;
using test::QuietContext;
using test::ScratchDir;

// What one subscriber heard, in order, and on which thread.
struct Heard {
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Filled only when the callback carried data, so it can be shorter than the impression entries
    // in events.
    std::vector<ImpressionData> impressions;
    void Add(std::string e) {
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    // The lambdas capture this, so the object must stay at the same address for as long as the
    // service can call back. Clearing it or assigning over it is fine; moving it elsewhere is not.
    AdCallbacks Callbacks() {
        AdCallbacks c;
        c.onImpressionSuccess = [this](const std::optional<ImpressionData>& d) {
            Add("impression:" + (d ? d->adUnit : std::string("none")));
            if (d) impressions.push_back(*d);
        };
        c.onRewardedOpened = [this] { Add("rv.opened"); };
        c.onRewardedClicked = [this](const std::string&) { Add("rv.clicked"); };
        c.onRewardedClosed = [this] { Add("rv.closed"); };
        c.onRewardedAvailabilityChanged = [this](bool a) { Add(a ? "rv.available" : "rv.unavailable"); };
        c.onRewardedStarted = [this] { Add("rv.started"); };
        c.onRewardedEnded = [this] { Add("rv.ended"); };
        c.onRewardedRewarded = [this](const std::string& p) { Add("rv.rewarded:" + p); };
        c.onRewardedShowFailed = [this](const AdError& e) { Add("rv.showFailed:" + std::to_string(e.code)); };
        c.onInterstitialReady = [this] { Add("is.ready"); };
        c.onInterstitialLoadFailed = [this](const AdError& e) {
            Add("is.loadFailed:" + e.description + ":" + std::to_string(e.code));
        };
        c.onInterstitialShowSucceeded = [this] { Add("is.showSucceeded"); };
        c.onInterstitialShowFailed = [this](const AdError& e) {
            Add("is.showFailed:" + std::to_string(e.code));
        };
        c.onInterstitialOpened = [this] { Add("is.opened"); };
        c.onInterstitialClosed = [this] { Add("is.closed"); };
        c.onBannerLoaded = [this] { Add("banner.loaded"); };
        c.onSegmentReceived = [this](const std::string& s) { Add("segment:" + s); };
        return c;
    }
    // An entry that was not heard gives events.size(), one past the last index, which is what a
    // test compares with to prove presence. Of repeated entries the first counts.
    size_t IndexOf(std::string_view e) const {
        return static_cast<size_t>(std::find(events.begin(), events.end(), e) - events.begin());
    }
};

// Plays the part of a screen but closes nothing by itself, so an advert shown on it waits for the
// test to act as the player.
class RecordingPresenter : public AdPresenter {
  public:
    void ShowAdvert(const AdvertView& view) override { calls.push_back("show:" + view.kind); }
    void HideAdvert() override { calls.push_back("hide"); }
    void SetBanner(bool shown, float height) override {
        // The height is cut to a whole number to keep the text exact: 50.0f becomes
        // "banner:on:50".
        calls.push_back(std::string(shown ? "banner:on:" : "banner:off:") +
                        std::to_string(static_cast<int>(height)));
    }
    std::vector<std::string> calls;
};

class SimulatedAdMediationTest : public ::testing::Test {
  protected:
    SimulatedAdMediationSetup Base() {
        SimulatedAdMediationSetup s;
        s.dataDir = dir.Path();
        s.manualClock = true;
        return s;
    }
    // Subscribes before any Init, so nothing the service reports from its start is missed. On a
    // second call the new service is built before the assignment destroys the old one.
    void Make(SimulatedAdMediationSetup s) {
        ads = std::make_unique<SimulatedAdMediation>(s, ctx.GetDispatcher());
        ads->Subscribe(heard.Callbacks());
    }
    // The service's clock moves; the worker runs what fell due; the main thread takes delivery.
    void Pass(double seconds) {
        ads->AdvanceClock(seconds);
        ads->WaitIdle();
        ctx.GetDispatcher().RunPending();
    }
    // Pass without the clock: for calls whose callbacks are due at once, leaving load and advert
    // times untouched.
    void Deliver() {
        ads->WaitIdle();
        ctx.GetDispatcher().RunPending();
    }

    // Members are destroyed in reverse order, so the service goes first, while the dispatcher, the
    // folder and the callbacks' target still exist. Keep ads last.
    QuietContext ctx;
    ScratchDir dir;
    Heard heard;
    std::unique_ptr<SimulatedAdMediation> ads;
};

TEST_F(SimulatedAdMediationTest, RewardedVideoLoadsShowsAndReportsInTheRealOrderOnTheMainThread) {
    auto s = Base();
    // With the rate at zero the reward comes before the close, so the full sequence below can be
    // compared exactly.
    s.rewardAfterCloseRate = 0.0;
    Make(s);
    ads->SetConsent(true);
    ads->SetUserId("u-1");
    ads->Init("1c5e0a7d3");
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    // The two passes bracket the load time: not ready at 1.9 s, ready at 2.1 s.
    Pass(1.9);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable()) << "still loading";
    Pass(0.2);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    ASSERT_EQ(heard.events, (std::vector<std::string>{"rv.available"}));

    ads->ShowRewardedVideo("SHOP_RANDOM_SKIN");
    EXPECT_EQ(heard.events.size(), 1u) << "never inside the call";
    // Opens the advert without using up its time, so the passes that follow measure from the
    // opening: still open at 4.9 s, closed by 5.1 s.
    Pass(0.0);
    EXPECT_TRUE(ads->AdvertOpen());
    Pass(4.9);
    EXPECT_TRUE(ads->AdvertOpen()) << "headless, it closes itself after its five seconds";
    Pass(0.2);
    EXPECT_FALSE(ads->AdvertOpen());
    // Showing uses up the loaded video, so it turns unavailable before it opens.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"rv.available", "rv.unavailable", "rv.opened",
                                                      "rv.started", "impression:rewarded_video", "rv.ended",
                                                      "rv.rewarded:SHOP_RANDOM_SKIN", "rv.closed"}));
    for (std::thread::id t : heard.threads)
        EXPECT_EQ(t, std::this_thread::get_id());
    ASSERT_EQ(heard.impressions.size(), 1u);
    EXPECT_GT(heard.impressions[0].revenue, 0.0);
    EXPECT_EQ(heard.impressions[0].placement, "SHOP_RANDOM_SKIN");
    // The next video loads by itself.
    Pass(2.1);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());

    const auto lines = JsonLines(dir.File(SimulatedAdMediation::kFileName));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["event"], "init");
    EXPECT_EQ(lines[0]["fields"]["userId"], "u-1");
    // The file logs callbacks next to calls. Exactly one close is expected, even though the clock
    // has moved on since.
    const auto closed = std::count_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
        return l["event"] == "callback" && l["fields"]["name"] == "rewardedClosed";
    });
    EXPECT_EQ(closed, 1);
}

TEST_F(SimulatedAdMediationTest, RewardCanFollowTheClose) {
    auto s = Base();
    // Forces the other order, where the reward arrives after the close. Game code has to cope with
    // both.
    s.rewardAfterCloseRate = 1.0;
    Make(s);
    ads->Init("abc123def");
    Pass(2.0);
    ads->ShowRewardedVideo();
    Pass(0.0);
    Pass(5.0);
    // A show without a placement is reported under DefaultRewardedVideo.
    EXPECT_LT(heard.IndexOf("rv.closed"), heard.IndexOf("rv.rewarded:DefaultRewardedVideo"));
}

TEST_F(SimulatedAdMediationTest, OnScreenThePlayerClosesTheAdvertOnceItsTimeIsUp) {
    Make(Base());
    RecordingPresenter screen;
    ads->SetPresenter(&screen);
    ads->Init("1c5e0a7d3");
    Pass(2.0);
    ads->ShowRewardedVideo("p");
    Pass(0.0);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"show:Rewarded video"}));
    ads->PlayerClickedAdvert();
    ads->PlayerClosedAdvert(); // too early: the close button is not there yet
    // Twice the five seconds after which a headless advert closes itself.
    Pass(10.0);
    EXPECT_TRUE(ads->AdvertOpen()) << "with a screen, only the player closes it";
    ads->PlayerClosedAdvert();
    Deliver();
    EXPECT_FALSE(ads->AdvertOpen());
    EXPECT_EQ(screen.calls.back(), "hide");
    EXPECT_LT(heard.IndexOf("rv.clicked"), heard.IndexOf("rv.closed"));
    // PlayerClosedAdvert was called twice, but the early call must not produce a close of its own.
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "rv.closed"), 1);
    // The presenter is a local and dies before the fixture's service, so the service has to drop
    // the pointer here.
    ads->SetPresenter(nullptr);
}

TEST_F(SimulatedAdMediationTest, BannerTakesItsPlaceOnceLoadedAndWanted) {
    Make(Base());
    RecordingPresenter screen;
    ads->SetPresenter(&screen);
    ads->Init("1c5e0a7d3");
    ads->LoadBanner(BannerPosition::Bottom);
    // Asked for before the load has finished: the request is remembered and takes effect when the
    // banner arrives.
    ads->DisplayBanner();
    EXPECT_FALSE(ads->IsBannerShown()) << "not loaded yet";
    Pass(1.0);
    EXPECT_TRUE(ads->IsBannerShown());
    // Comparing the whole list also proves that the presenter heard nothing before the banner was
    // loaded.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"banner:on:50"}));
    EXPECT_NE(heard.IndexOf("impression:banner"), heard.events.size());
    ads->HideBanner();
    EXPECT_FALSE(ads->IsBannerShown());
    EXPECT_EQ(screen.calls.back(), "banner:off:50");
    ads->SetPresenter(nullptr);
}

TEST_F(SimulatedAdMediationTest, FailuresCarryDescriptionAndCode) {
    auto s = Base();
    // No load finds an advert, so each later show fails with the no-fill code 509 and no
    // availability callback is heard.
    s.fillRate = 0.0;
    Make(s);
    ads->Init("1c5e0a7d3");
    ads->LoadInterstitial();
    Pass(2.0);
    ads->ShowInterstitial("interstitial");
    Deliver();
    ads->ShowRewardedVideo();
    Deliver();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"is.loadFailed:No Fill:509", "is.showFailed:509",
                                                      "rv.showFailed:509"}));
    EXPECT_FALSE(ads->IsInterstitialReady());

    auto f = Base();
    f.showFailRate = 1.0;
    // Assigned in place, so the address held by the callbacks stays valid for the service made
    // next.
    heard = {};
    Make(f);
    ads->Init("1c5e0a7d3");
    ads->LoadInterstitial();
    Pass(2.0);
    ads->ShowInterstitial();
    Deliver();
    // Here loading works and only showing fails. The rewarded video becomes available without
    // being asked for, as it starts loading after Init.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"rv.available", "is.ready", "is.showFailed:1022"}));
}

TEST_F(SimulatedAdMediationTest, RefusedKeyLeavesTheServiceDown) {
    Make(Base());
    ads->Init("");
    ads->Init("not-a-key");
    EXPECT_FALSE(ads->IsInitialized());
    // A load takes about two seconds, so a minute of silence means that nothing was started, not
    // that it is late.
    Pass(60.0);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

// Headless runs drive the service as a frame loop: move its clock, then drain the dispatcher, with
// no WaitIdle of their own. Every callback must land in the same frame on every run, or the same
// seed plays differently from one run to the next.
TEST_F(SimulatedAdMediationTest, AFrameLoopOnTheManualClockHearsEachCallbackInTheSameFrameEveryRun) {
    std::vector<std::string> firstRun;
    for (int run = 0; run < 20; ++run) {
        heard.events.clear();
        Make(Base());
        ads->Init("1c5e0a7d3");
        std::vector<std::string> frames;
        for (int frame = 0; frame < 400; ++frame) {
            // By frame 150 the clock stands at 2.5 s, past the video's load of about two seconds.
            // The run ends at 400 / 60 = 6.67 s, before a video opened at frame 160 would reach
            // its five seconds.
            if (frame == 150) ads->ShowInterstitial("LEVEL_END");
            if (frame == 160) ads->ShowRewardedVideo("SHOP_RANDOM_SKIN");
            ads->AdvanceClock(1.0 / 60.0);
            const size_t before = heard.events.size();
            ctx.GetDispatcher().RunPending();
            // Each entry carries its frame number, so a callback that lands one frame later
            // changes the text and fails the comparison, even if the order is the same.
            for (size_t i = before; i < heard.events.size(); ++i)
                frames.push_back(std::to_string(frame) + ":" + heard.events[i]);
        }
        // Without this, runs that heard nothing at all would compare as equal.
        ASSERT_FALSE(frames.empty());
        if (run == 0)
            firstRun = frames;
        else
            ASSERT_EQ(frames, firstRun) << "run " << run;
    }
}

TEST_F(SimulatedAdMediationTest, SegmentIsEchoedAndCallbacksForAGoneServiceAreDropped) {
    Make(Base());
    ads->Init("1c5e0a7d3");
    ads->SetSegment(Segment{"segment_all", {{"ua_campaign", "x"}}});
    ads->OnApplicationPause(true);
    Deliver();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"segment:segment_all"}));
    ads->AdvanceClock(2.0);
    ads->WaitIdle(); // the availability callback is queued on the dispatcher...
    ads.reset();     // ...and the service goes before the main thread takes it
    ctx.GetDispatcher().RunPending();
    // The one entry is still the segment; a delivered "rv.available" would make it two.
    EXPECT_EQ(heard.events.size(), 1u);
}

} // namespace
} // namespace sdk
