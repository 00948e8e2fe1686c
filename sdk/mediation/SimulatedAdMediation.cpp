/*
 * Plays an ad service on a worker thread that keeps its own clock. Calls from the main thread
 * change state under one mutex and schedule timed steps; the worker runs a step when it falls due,
 * and a step may schedule others or post callbacks. Posted callbacks and presenter calls travel
 * through the dispatcher to the main thread, where callbacks are written to the event file and
 * handed to the subscribers. Rewarded videos load by themselves after Init and again after a close
 * or a failed playback, while interstitials load only on request. The subscribers, the event file
 * and the presenter have no lock and belong to the main thread.
 */
#include "sdk/mediation/SimulatedAdMediation.h"

#include "engine/core/Dispatcher.h"
#include "sdk/EventFile.h"
#include "sdk/SdkRuntime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace sdk {
namespace {

constexpr const char* kNetworks[] = {"ironSource", "AdMob", "UnityAds", "AppLovin", "Vungle"};
constexpr const char* kCountries[] = {"DE", "US", "PL", "GB", "FR"};

// Takes upper and lower case digits at any length above zero: "1a2F" passes, "demo-key" fails at
// its m.
bool IsHexKey(std::string_view key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// A steady clock does not jump when the system time is changed, so due times stay valid. Its
// origin is arbitrary; only differences between two readings mean anything.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Everything the worker and the main thread share. Members marked [worker] are guarded by `m`;
// members marked [main] are touched on the main thread only (calls and delivered callbacks).
struct SimulatedAdMediation::Core : std::enable_shared_from_this<Core> {
    // Members are initialized in the order they are declared, and setup comes first, so rng and
    // file read the finished member and not the parameter s, which has been moved from.
    Core(SimulatedAdMediationSetup s, eng::Dispatcher& d)
        : setup(std::move(s)), dispatcher(d), rng(setup.seed),
          file("admediation", (std::filesystem::path(setup.dataDir) / kFileName).string()) {
        // Makes the real-time clock start near 0, where the manual one starts too.
        clockBase = SteadySeconds();
    }

    // [SECTION] Setup, never changed
    const SimulatedAdMediationSetup setup;
    eng::Dispatcher& dispatcher;

    // [SECTION] [worker] state
    mutable std::mutex m;
    std::condition_variable cv;   // the worker waits on it for work or time
    std::condition_variable idle; // WaitIdle waits on it
    // The key is the due time, then a sequence number, so steps due at the same moment run in the
    // order they were added: (5.0, 7) before (5.0, 8).
    std::map<std::pair<double, uint64_t>, std::function<void()>> steps; // run at their time, in order
    uint64_t nextSeq = 0;
    double manualNow = 0.0;
    double clockBase = 0.0;
    bool running = false; // the worker is inside a step
    bool stop = false;
    std::mt19937_64 rng;
    bool initialized = false;
    bool rewardedAvailable = false;
    bool rewardedLoading = false;
    bool interstitialReady = false;
    bool interstitialLoading = false;
    bool bannerRequested = false;
    bool bannerLoaded = false;
    bool bannerWanted = false;
    // The full-screen advert on screen: 0 none, 1 rewarded, 2 interstitial.
    int advertKind = 0;
    double advertEnds = 0.0;
    std::string advertPlacement;
    std::string advertNetwork;
    // Numbers the adverts as they open. Work queued for one advert keeps its number and compares
    // it later, so that it cannot act on the advert that followed.
    uint64_t advertSerial = 0;
    bool hasPresenter = false; // mirrors `presenter` for the worker
    std::string userId;
    std::string segmentName;
    double lifetimeRevenue = 0.0;
    std::thread worker;

    // [SECTION] [main] state
    struct Subscriber {
        int id;
        AdCallbacks callbacks;
    };
    std::vector<Subscriber> subscribers;
    int nextId = 1;
    EventFile file;
    AdPresenter* presenter = nullptr;
    // Kept up to date even without a presenter, so that one attached later can be told of a banner
    // that is already up.
    bool bannerOnScreen = false;

    // -- clock ---------------------------------------------------------------------------------
    double NowLocked() const { return setup.manualClock ? manualNow : SteadySeconds() - clockBase; }

    // -- scheduling ([worker] lock held) --------------------------------------------------------
    void At(double when, std::function<void()> step) {
        steps.emplace(std::make_pair(when, nextSeq++), std::move(step));
        // The new step may fall due before the one the worker is sleeping towards, so the worker
        // has to wake and look again.
        cv.notify_all();
    }
    void After(double seconds, std::function<void()> step) { At(NowLocked() + seconds, std::move(step)); }
    // The draw lies in [0, 1), so a chance of 1 succeeds every time and a chance of 0 never does.
    // It advances rng, so adding or reordering draws changes what a given seed produces.
    bool Roll(double chance) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < chance; }

    void WorkerLoop() {
        std::unique_lock lock(m);
        // Once stop is set, the steps still waiting are dropped without being run.
        while (!stop) {
            const double now = NowLocked();
            if (!steps.empty() && steps.begin()->first.first <= now) {
                // The step is taken out of the map before it runs, because it may add steps of its
                // own.
                auto step = std::move(steps.begin()->second);
                steps.erase(steps.begin());
                running = true;
                step(); // runs with the lock held: steps only change state and post callbacks
                running = false;
                // Looks again before sleeping, since the step may have added one that is already
                // due, as After(0, ...) does.
                continue;
            }
            // Reached only when nothing is due, which is the news WaitIdle is waiting for.
            idle.notify_all();
            // A manual clock stands still until AdvanceClock moves it, so there is no time to
            // sleep for and only a notification helps. Both waits give up m, which lets the main
            // thread in, and a needless wake is harmless because the loop checks the time again.
            if (steps.empty() || setup.manualClock) {
                cv.wait(lock);
            } else {
                cv.wait_for(lock, std::chrono::duration<double>(steps.begin()->first.first - now));
            }
        }
    }

    // -- delivering callbacks ([worker] side posts, [main] side runs) ---------------------------
    template <class Member, class... Args>
    void Post(const char* name, nlohmann::json fields, Member member, Args... args) {
        // The queued call holds only a weak reference, so it neither keeps the service alive nor
        // touches it once it is destroyed. The arguments are copied, but name stays a bare pointer
        // and must outlive the queue, as a string literal does.
        std::weak_ptr<Core> weak = weak_from_this();
        dispatcher.Enqueue([weak, name, fields = std::move(fields), member, args...] {
            auto self = weak.lock();
            if (!self) return; // the service is gone: nobody to tell
            self->Emit(name, fields, member, args...);
        });
    }
    // Runs on the main thread. The record is sent to the file before any subscriber runs, so calls
    // that a subscriber makes in response are logged after the callback that caused them.
    template <class Member, class... Args>
    void Emit(const char* name, const nlohmann::json& fields, Member member, const Args&... args) {
        nlohmann::json f = fields;
        f["name"] = name;
        file.Send("callback", f);
        // Because of the copy, a subscriber removed during this delivery can still receive the
        // current callback, and one added during it receives only later ones.
        const std::vector<Subscriber> subs = subscribers; // a subscriber may unsubscribe meanwhile
        for (const Subscriber& s : subs)
            if (s.callbacks.*member) (s.callbacks.*member)(args...);
    }
    // Runs fn on the main thread (presenter calls).
    void OnMain(std::function<void(Core&)> fn) {
        std::weak_ptr<Core> weak = weak_from_this();
        dispatcher.Enqueue([weak, fn = std::move(fn)] {
            if (auto self = weak.lock()) fn(*self);
        });
    }

    ImpressionData MakeImpression(const char* adUnit, const std::string& placement,
                                  const std::string& network) {
        // Needs m held, since it draws from rng and adds to lifetimeRevenue, both of which the
        // worker and the main thread can reach.
        ImpressionData d;
        // Room for 16 hexadecimal digits and the terminating zero.
        char id[17];
        snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(rng()));
        d.auctionId = id;
        d.adUnit = adUnit;
        d.country = kCountries[rng() % std::size(kCountries)];
        d.placement = placement.empty() ? "DefaultPlacement" : placement;
        d.adNetwork = network;
        d.instanceName = network + "_" + adUnit;
        // Gives seven digits in every case, from 1000000 to 9999999.
        d.instanceId = std::to_string(1000000 + rng() % 9000000);
        // An amount per thousand impressions, varied by a factor of 0.5 to 1.5 and divided by 1000
        // for this single one: a banner earns 0.0002 to 0.0006, a rewarded video 0.0075 to 0.0225.
        const double perMille = std::string_view(adUnit) == "banner"         ? 0.4
                                : std::string_view(adUnit) == "interstitial" ? 8.0
                                                                             : 15.0;
        d.revenue = perMille * std::uniform_real_distribution<double>(0.5, 1.5)(rng) / 1000.0;
        d.precision = "BID";
        d.ab = "A";
        d.segmentName = segmentName;
        lifetimeRevenue += d.revenue;
        d.lifetimeRevenue = lifetimeRevenue;
        return d;
    }
    void PostImpression(const ImpressionData& d) {
        Post("impressionSuccess",
             {{"adUnit", d.adUnit},
              {"placement", d.placement},
              {"adNetwork", d.adNetwork},
              {"revenue", d.revenue},
              {"auctionId", d.auctionId}},
             &AdCallbacks::onImpressionSuccess, std::optional<ImpressionData>(d));
    }
    static nlohmann::json ErrorFields(const AdError& e) {
        return {{"description", e.description}, {"code", e.code}};
    }

    // -- loads ([worker] lock held) --------------------------------------------------------------
    void LoadRewarded() {
        // Keeps at most one load running and one video in stock, so callers may ask without
        // checking first.
        if (rewardedLoading || rewardedAvailable || !initialized) return;
        rewardedLoading = true;
        // A bare this is enough inside a step: only the worker runs steps, and the destructor
        // joins it before giving up its hold on Core.
        After(setup.rewardedLoadSeconds, [this] {
            rewardedLoading = false;
            // A failed roll raises no callback. With a load time of 2 seconds the retry begins 10
            // seconds after the failure, so a video can arrive 12 seconds after it at the
            // earliest.
            if (Roll(setup.fillRate)) {
                rewardedAvailable = true;
                Post("rewardedAvailabilityChanged", {{"available", true}},
                     &AdCallbacks::onRewardedAvailabilityChanged, true);
            } else {
                // No fill: the mediation retries by itself after a while.
                After(setup.rewardedLoadSeconds * 5, [this] { LoadRewarded(); });
            }
        });
    }
    void LoadInterstitialLocked() {
        // A request made while one is loading or ready is dropped without a callback. Unlike
        // rewarded videos and banners, a failed load is not retried here: the game has to ask
        // again.
        if (interstitialLoading || interstitialReady) return;
        interstitialLoading = true;
        After(setup.interstitialLoadSeconds, [this] {
            interstitialLoading = false;
            // Tested when the delay ends, not when the load was requested, so a request made
            // before Init can still succeed if Init arrives within the delay.
            if (!initialized) {
                const AdError e{"Interstitial load requested before init", 510};
                Post("interstitialLoadFailed", ErrorFields(e), &AdCallbacks::onInterstitialLoadFailed, e);
            } else if (Roll(setup.fillRate)) {
                interstitialReady = true;
                Post("interstitialReady", nlohmann::json::object(), &AdCallbacks::onInterstitialReady);
            } else {
                const AdError e{"No Fill", 509};
                Post("interstitialLoadFailed", ErrorFields(e), &AdCallbacks::onInterstitialLoadFailed, e);
            }
        });
    }
    // Repeats by itself until a roll succeeds, then schedules nothing more. With a load time of 1
    // second, the next result after a failure comes 11 seconds later: a pause of 10 and a load of
    // 1.
    void LoadBannerLocked() {
        After(setup.bannerLoadSeconds, [this] {
            if (Roll(setup.fillRate)) {
                bannerLoaded = true;
                Post("bannerLoaded", nlohmann::json::object(), &AdCallbacks::onBannerLoaded);
                PostImpression(
                    MakeImpression("banner", "DefaultBanner", kNetworks[rng() % std::size(kNetworks)]));
                // Shows the banner when DisplayBanner was called before the load finished. It is
                // sent to the main thread because bannerOnScreen and presenter belong there.
                OnMain([](Core& c) { c.RefreshBanner(); });
            } else {
                const AdError e{"No Fill", 606};
                Post("bannerLoadFailed", ErrorFields(e), &AdCallbacks::onBannerLoadFailed, e);
                After(setup.bannerLoadSeconds * 10, [this] { LoadBannerLocked(); });
            }
        });
    }

    // -- full-screen adverts ([worker] lock held) ------------------------------------------------
    void OpenAdvert(int kind, const std::string& placement) {
        // Runs as a worker step after a show call was accepted. That call has already set
        // advertKind, but the serial and the end time are new from here on.
        advertKind = kind;
        advertPlacement = placement;
        advertNetwork = kNetworks[rng() % std::size(kNetworks)];
        advertEnds = NowLocked() + setup.advertSeconds;
        const uint64_t serial = ++advertSerial;
        const bool rewarded = kind == 1;
        if (rewarded) {
            Post("rewardedOpened", nlohmann::json::object(), &AdCallbacks::onRewardedOpened);
            Post("rewardedStarted", nlohmann::json::object(), &AdCallbacks::onRewardedStarted);
        } else {
            Post("interstitialOpened", nlohmann::json::object(), &AdCallbacks::onInterstitialOpened);
            Post("interstitialShowSucceeded", nlohmann::json::object(),
                 &AdCallbacks::onInterstitialShowSucceeded);
        }
        PostImpression(
            MakeImpression(rewarded ? "rewarded_video" : "interstitial", placement, advertNetwork));
        AdvertView view{rewarded ? "Rewarded video" : "Interstitial", advertNetwork, setup.advertSeconds};
        // The advert may be over by the time the main thread gets here, or over and followed by
        // another, so both the serial and the kind are checked before anything is shown.
        OnMain([view, serial](Core& c) {
            {
                // The lock ends with this block, before the presenter is called. The mutex is not
                // recursive, so a presenter that called back into the service, for instance
                // AdvertOpen, would otherwise deadlock.
                std::lock_guard lock(c.m);
                if (c.advertSerial != serial || c.advertKind == 0) return; // already over
            }
            if (c.presenter) c.presenter->ShowAdvert(view);
        });
        // Nobody on screen to close it: it closes itself when its time is up. With a presenter
        // the player closes it.
        After(setup.advertSeconds, [this, serial] {
            // hasPresenter is read when the time is up, not when the advert opens, so a presenter
            // attached in between leaves the closing to the player.
            if (!hasPresenter && advertSerial == serial && advertKind != 0) CloseAdvertLocked();
        });
    }
    // Needs m held and an advert open; callers check advertKind first, or the close would be
    // reported twice.
    void CloseAdvertLocked() {
        const int kind = advertKind;
        advertKind = 0;
        if (kind == 1) {
            const std::string placement = advertPlacement.empty() ? "DefaultRewardedVideo" : advertPlacement;
            Post("rewardedEnded", nlohmann::json::object(), &AdCallbacks::onRewardedEnded);
            // Subscribers have to cope with both orders: ended, rewarded, closed, or ended,
            // closed, rewarded. A game that settles the reward in its close handler would miss the
            // second.
            const bool rewardLate = Roll(setup.rewardAfterCloseRate);
            if (!rewardLate)
                Post("rewardedRewarded", {{"placement", placement}}, &AdCallbacks::onRewardedRewarded,
                     placement);
            Post("rewardedClosed", nlohmann::json::object(), &AdCallbacks::onRewardedClosed);
            if (rewardLate)
                Post("rewardedRewarded", {{"placement", placement}}, &AdCallbacks::onRewardedRewarded,
                     placement);
            // The show used up the video, so the next one starts loading now, not while the advert
            // is running.
            LoadRewarded();
        } else if (kind == 2) {
            Post("interstitialClosed", nlohmann::json::object(), &AdCallbacks::onInterstitialClosed);
        }
        OnMain([](Core& c) {
            if (c.presenter) c.presenter->HideAdvert();
        });
    }

    // [main] the banner on screen follows what is wanted and loaded
    void RefreshBanner() {
        bool show;
        {
            std::lock_guard lock(m);
            show = bannerWanted && bannerLoaded;
        }
        // Without a change the presenter hears nothing, so this may be called freely after any
        // event that touches the banner. The presenter is called below with m already released.
        if (show == bannerOnScreen) return;
        bannerOnScreen = show;
        if (presenter) presenter->SetBanner(show, kBannerHeightPoints);
    }

    // Main thread only, because it writes to the event file. It does not take m itself, so
    // PlayerClosedAdvert and PlayerClickedAdvert can call it while holding the lock.
    void Call(const char* name, nlohmann::json fields = nlohmann::json::object()) {
        fields["name"] = name;
        file.Send("call", fields);
    }
};

SimulatedAdMediation::SimulatedAdMediation(SimulatedAdMediationSetup setup, eng::Dispatcher& dispatcher)
    : core_(std::make_shared<Core>(std::move(setup), dispatcher)) {
    // The thread starts only after make_shared has finished, so weak_from_this works in the first
    // step. It gets a bare pointer, as a shared one would let the worker keep its own Core alive.
    core_->worker = std::thread([core = core_.get()] { core->WorkerLoop(); });
}

SimulatedAdMediation::~SimulatedAdMediation() {
    {
        // The lock has to be released before the join below, since the worker needs m to wake up
        // and see stop.
        std::lock_guard lock(core_->m);
        core_->stop = true;
        core_->cv.notify_all();
    }
    core_->worker.join();
    // A presenter that is still set is used here, so it must outlive the service or be cleared
    // first with SetPresenter(nullptr).
    if (core_->presenter && core_->bannerOnScreen) core_->presenter->SetBanner(false, 0.0f);
}

void SimulatedAdMediation::SetConsent(bool consent) {
    core_->Call("setConsent", {{"consent", consent}});
}

void SimulatedAdMediation::SetUserId(std::string_view userId) {
    core_->Call("setUserId", {{"userId", userId}});
    std::lock_guard lock(core_->m);
    // Init reads this once for its own record; a later change reaches the file only as a setUserId
    // call.
    core_->userId = userId;
}

void SimulatedAdMediation::Init(std::string_view appKey) {
    Core& c = *core_;
    // A refused key changes no state, so a later Init with a valid key still goes through.
    if (!IsHexKey(appKey)) {
        LogLine(eng::LogLevel::Error, "admediation: init refused: \"" + std::string(appKey) +
                                          "\" is not an application key (hexadecimal characters)");
        c.Call("init", {{"appKey", appKey}, {"accepted", false}});
        return;
    }
    std::string userId;
    {
        std::lock_guard lock(c.m);
        if (c.initialized) {
            LogLine(eng::LogLevel::Warning, "admediation: Init called again; ignored");
            return;
        }
        // Has to come before LoadRewarded, which does nothing while this is false.
        c.initialized = true;
        userId = c.userId;
        c.LoadRewarded();
    }
    c.file.Start("init", {{"appKey", appKey}, {"userId", userId}, {"platform", c.setup.platform}});
}

bool SimulatedAdMediation::IsInitialized() const {
    std::lock_guard lock(core_->m);
    return core_->initialized;
}

void SimulatedAdMediation::ValidateIntegration() {
    core_->Call("validateIntegration");
    LogLine(eng::LogLevel::Info, "admediation: integration valid (house adverts, no network adapters)");
}

void SimulatedAdMediation::SetAdaptersDebug(bool on) {
    core_->Call("setAdaptersDebug", {{"on", on}});
}

int SimulatedAdMediation::Subscribe(AdCallbacks callbacks) {
    // Takes no lock, so it must stay on the main thread. Ids start at 1 and are not reused, so an
    // old id cannot remove a newer subscriber.
    core_->subscribers.push_back({core_->nextId, std::move(callbacks)});
    return core_->nextId++;
}

void SimulatedAdMediation::Unsubscribe(int id) {
    std::erase_if(core_->subscribers, [id](const Core::Subscriber& s) { return s.id == id; });
}

size_t SimulatedAdMediation::SubscriberCount() const {
    return core_->subscribers.size();
}

bool SimulatedAdMediation::IsRewardedVideoAvailable() const {
    std::lock_guard lock(core_->m);
    return core_->rewardedAvailable;
}

void SimulatedAdMediation::ShowRewardedVideo(std::string_view placement) {
    Core& c = *core_;
    c.Call("showRewardedVideo", {{"placement", placement}});
    std::lock_guard lock(c.m);
    const std::string where(placement);
    // An open advert decides the error first: the code is then 526 even when no video is ready,
    // and 509 only when nothing is showing.
    if (!c.rewardedAvailable || c.advertKind != 0) {
        const AdError e{c.advertKind != 0 ? "An advert is already showing"
                                          : "Show called when there are no ads",
                        c.advertKind != 0 ? 526 : 509};
        // Even a refusal goes through the worker and the dispatcher, so the game hears of it the
        // same way as of any other result.
        c.After(0, [&c, e] {
            c.Post("rewardedShowFailed", Core::ErrorFields(e), &AdCallbacks::onRewardedShowFailed, e);
        });
        return;
    }
    // The video is spent from here on, even if playback fails below. The replacement starts
    // loading with that failure or, after a successful show, at the close.
    c.rewardedAvailable = false;
    c.Post("rewardedAvailabilityChanged", {{"available", false}}, &AdCallbacks::onRewardedAvailabilityChanged,
           false);
    if (c.Roll(c.setup.showFailRate)) {
        const AdError e{"Video could not be played: the ad expired", 1022};
        c.After(0, [&c, e] {
            c.Post("rewardedShowFailed", Core::ErrorFields(e), &AdCallbacks::onRewardedShowFailed, e);
            c.LoadRewarded();
        });
        return;
    }
    c.advertKind = 1; // taken now, so a second show at once is refused
    c.After(0, [&c, where] { c.OpenAdvert(1, where); });
}

void SimulatedAdMediation::LoadInterstitial() {
    core_->Call("loadInterstitial");
    std::lock_guard lock(core_->m);
    core_->LoadInterstitialLocked();
}

bool SimulatedAdMediation::IsInterstitialReady() const {
    std::lock_guard lock(core_->m);
    return core_->interstitialReady;
}

void SimulatedAdMediation::ShowInterstitial(std::string_view placement) {
    Core& c = *core_;
    c.Call("showInterstitial", {{"placement", placement}});
    std::lock_guard lock(c.m);
    const std::string where(placement);
    if (!c.interstitialReady || c.advertKind != 0) {
        const AdError e{c.advertKind != 0 ? "An advert is already showing"
                                          : "Show called when there are no ads",
                        c.advertKind != 0 ? 526 : 509};
        c.After(0, [&c, e] {
            c.Post("interstitialShowFailed", Core::ErrorFields(e), &AdCallbacks::onInterstitialShowFailed, e);
        });
        return;
    }
    // Spent whether or not playback works, and nothing here loads another: the game has to call
    // LoadInterstitial again.
    c.interstitialReady = false;
    if (c.Roll(c.setup.showFailRate)) {
        const AdError e{"Interstitial could not be played: the ad expired", 1022};
        c.After(0, [&c, e] {
            c.Post("interstitialShowFailed", Core::ErrorFields(e), &AdCallbacks::onInterstitialShowFailed, e);
        });
        return;
    }
    c.advertKind = 2;
    c.After(0, [&c, where] { c.OpenAdvert(2, where); });
}

void SimulatedAdMediation::LoadBanner(BannerPosition position) {
    Core& c = *core_;
    c.Call("loadBanner", {{"position", position == BannerPosition::Bottom ? "bottom" : "top"},
                          {"width", 320},
                          {"height", 50}});
    std::lock_guard lock(c.m);
    // One request lasts for the life of the service, because LoadBannerLocked does its own
    // retries; a second would start a parallel chain of loads.
    if (c.bannerRequested) return;
    c.bannerRequested = true;
    c.LoadBannerLocked();
}

void SimulatedAdMediation::DisplayBanner() {
    core_->Call("displayBanner");
    {
        // The block gives up m before RefreshBanner locks it again. If no banner is loaded yet the
        // wish is kept, and the load step shows the banner when it succeeds.
        std::lock_guard lock(core_->m);
        core_->bannerWanted = true;
    }
    core_->RefreshBanner();
}

void SimulatedAdMediation::HideBanner() {
    core_->Call("hideBanner");
    {
        std::lock_guard lock(core_->m);
        core_->bannerWanted = false;
    }
    core_->RefreshBanner();
}

bool SimulatedAdMediation::IsBannerShown() const {
    return core_->bannerOnScreen;
}

void SimulatedAdMediation::SetSegment(const Segment& segment) {
    Core& c = *core_;
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [k, v] : segment.customFields)
        fields[k] = v;
    c.Call("setSegment", {{"segment", segment.name}, {"customFields", fields}});
    std::lock_guard lock(c.m);
    // Impressions created from now on carry the new name, even before segmentReceived is
    // delivered.
    c.segmentName = segment.name;
    c.After(0, [&c, name = segment.name] {
        c.Post("segmentReceived", {{"segment", name}}, &AdCallbacks::onSegmentReceived, name);
    });
}

void SimulatedAdMediation::OnApplicationPause(bool paused) {
    core_->Call("onApplicationPause", {{"paused", paused}});
}

void SimulatedAdMediation::SetPresenter(AdPresenter* presenter) {
    // The presenter is not owned. The pointer is for the main thread alone; the worker only learns
    // whether there is one, through hasPresenter under the lock.
    core_->presenter = presenter;
    {
        std::lock_guard lock(core_->m);
        core_->hasPresenter = presenter != nullptr;
    }
    // Brings a new presenter up to date with a banner that went up before it was attached.
    if (presenter && core_->bannerOnScreen) presenter->SetBanner(true, kBannerHeightPoints);
}

void SimulatedAdMediation::PlayerClosedAdvert() {
    Core& c = *core_;
    std::lock_guard lock(c.m);
    // The small tolerance absorbs rounding in a clock advanced in parts: ten steps of 0.1 add up
    // to slightly less than 1.0, and an advert ending at 1.0 could not be closed without it.
    if (c.advertKind == 0 || c.NowLocked() + 1e-9 < c.advertEnds) return;
    c.Call("playerClosedAdvert");
    // The close is the SDK's to report: its worker raises the callbacks.
    const uint64_t serial = c.advertSerial;
    // The serial is compared when the step runs. A close asked for after a show was accepted but
    // before OpenAdvert ran carries the previous number and is ignored, and a repeated close finds
    // advertKind at 0.
    c.After(0, [&c, serial] {
        if (c.advertSerial == serial && c.advertKind != 0) c.CloseAdvertLocked();
    });
}

void SimulatedAdMediation::PlayerClickedAdvert() {
    Core& c = *core_;
    std::lock_guard lock(c.m);
    if (c.advertKind == 0) return;
    c.Call("playerClickedAdvert");
    // Copied now, because the advert may be closed, or another opened, before the step runs.
    const int kind = c.advertKind;
    const std::string placement = c.advertPlacement;
    c.After(0, [&c, kind, placement] {
        if (kind == 1)
            c.Post("rewardedClicked", {{"placement", placement}}, &AdCallbacks::onRewardedClicked, placement);
        else
            c.Post("interstitialClicked", nlohmann::json::object(), &AdCallbacks::onInterstitialClicked);
    });
}

bool SimulatedAdMediation::AdvertOpen() const {
    // Already true once a show is accepted, shortly before the worker opens the advert.
    std::lock_guard lock(core_->m);
    return core_->advertKind != 0;
}

void SimulatedAdMediation::AdvanceClock(double seconds) {
    {
        std::lock_guard lock(core_->m);
        // Written as a negation so that NaN is turned away too; seconds <= 0 would let it through.
        if (!core_->setup.manualClock || !(seconds > 0)) return;
        // The clock jumps in one go, and steps that fell due count their delays from the new time.
        // A load due at 2 that fails during a jump from 0 to 10 retries at 20, not at 12, so a
        // test that needs exact times should advance in small steps.
        core_->manualNow += seconds;
    }
    // Everything due runs before the caller goes on, so its callbacks are queued before the next
    // frame drains them: a manual clock gives the same frame for every callback on every run.
    WaitIdle();
}

void SimulatedAdMediation::WaitIdle() {
    Core& c = *core_;
    std::unique_lock lock(c.m);
    // Under a manual clock the worker sleeps without a time limit, so it has to be woken to notice
    // that the clock has moved.
    c.cv.notify_all();
    // Waiting gives up m so that the worker can run. Steps due later do not count, so with real
    // time this returns without waiting for a pending load.
    c.idle.wait(lock, [&c] {
        return !c.running && (c.steps.empty() || c.steps.begin()->first.first > c.NowLocked());
    });
}

double SimulatedAdMediation::ClockNow() const {
    std::lock_guard lock(core_->m);
    return core_->NowLocked();
}

} // namespace sdk
