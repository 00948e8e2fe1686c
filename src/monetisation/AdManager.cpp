/*
 * Turns requests for adverts into SDK calls, and the SDK's callbacks into changes to the game.
 * Initialize has to get through first: it stores the manager in MonetisationState, where the
 * listeners look for it, and subscribes them. A rewarded request then runs from ShowRV through
 * ShowRewardedVideo to the listener, and ends in Update, which calls the stored completion.
 * Interstitial loads are requested from ForceInterstitialLoadRequest, from the timed check in
 * Update and after a close. The click flags, the freeze flag and the message hook live in
 * MonetisationState, so static functions reach them without an instance.
 */
#include "src/monetisation/AdManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PlatformInfo.h"
#include "sdk/Services.h"
#include "src/devtools/Logs.h"
#include "src/game/GMgr.h"
#include "src/monetisation/MonetisationSettings.h"
#include "src/monetisation/MonetisationState.h"
#include "src/persistence/Storage.h"
#include "src/screens/ScreenTextAnimation.h"
#include "src/startup/PlatformUtils.h"

#include <cmath>

namespace Halvio {
namespace {

// Null until Initialize has stored the reference, so this can be empty while Instance() already
// answers. The cast is unchecked: adManager must hold nothing but an AdManager.
AdManager* Manager() {
    return static_cast<AdManager*>(MonetisationState::Current().adManager.Get());
}

// The listeners run only while the manager that subscribed them lives: a callback that arrives
// after it is gone (a test's scene torn down, the app quitting) is dropped.
bool Alive(const char* what) {
    if (Manager()) return true;
    Logs::D(std::string("[AdManager] ") + what + " arrived with no ad manager; dropped");
    return false;
}

// Game time in milliseconds, the unit of the load-check constants, or 0 without a context.
// ScheduleNextInterstitial works in seconds instead, so the two kinds of time must not be mixed.
float GameTimeMs() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    return ctx ? static_cast<float>(ctx->GetTime().GameTime()) * 1000.0f : 0.0f;
}

// The direct steps of a full-screen advert: the game stands still and is silent while it is open.
void FreezeGame(bool frozen) {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    if (!ctx) return;
    // Remembered so that UnfreezeAfterFailedShow can tell whether an advert stopped the game.
    // Without the flag a failed show would force time scale and volume to 1 even when no advert
    // had touched them.
    MonetisationState::Current().adFrozeGame = frozen;
    ctx->GetTime().SetTimeScale(frozen ? 0.0f : 1.0f);
    if (eng::AudioSystem* audio = ctx->Find<eng::AudioSystem>()) audio->SetMasterVolume(frozen ? 0.0f : 1.0f);
}

// A show normally fails before anything opens, and then nothing was frozen; should a network open
// the advert first, the game must not stay frozen and silent for want of a close.
void UnfreezeAfterFailedShow() {
    if (MonetisationState::Current().adFrozeGame) FreezeGame(false);
}

void AdHidden() {
    if (GMgr* g = GMgr::Instance()) g->OnFullScreenAdHidden();
}

// Without a context the step is dropped, not run at once.
void NextFrame(std::function<void()> step) {
    if (eng::Context* ctx = eng::Context::CurrentOrNull()) ctx->GetDispatcher().Enqueue(std::move(step));
}

void AdEvent(sdk::AdAction action, sdk::AdType type, std::string placement) {
    // The placement is captured by value because the step runs after the callback has returned.
    // The context and services are looked up inside the step, so an event whose services are gone
    // by then is simply not sent.
    NextFrame([action, type, placement = std::move(placement)] {
        eng::Context* ctx = eng::Context::CurrentOrNull();
        sdk::Services* services = ctx ? ctx->Find<sdk::Services>() : nullptr;
        if (services) services->Analytics().NewAdEvent(action, type, sdk::AdMediation::kSdkName, placement);
    });
}

// Names the type stored by the latest ShowRV call. The listeners use this instead of the placement
// the SDK passes in, so the events of one video carry the same name as the request that started
// it.
std::string RewardedPlacement() {
    AdManager* m = Manager();
    return std::string(NameOf(m ? m->rewardedAdType : RewardedAdType::OFFLINE_EARNINGS));
}

std::string ErrorText(const sdk::AdError& e, const char* sep) {
    return e.description + sep + std::to_string(e.code);
}

// The game manager's answer; before the main scene, the platform's own.
bool HasInternet() {
    if (GMgr* g = GMgr::Instance()) return g->HasInternetConnection();
    eng::Context* ctx = eng::Context::CurrentOrNull();
    const eng::PlatformInfo* platform = ctx ? ctx->Find<eng::PlatformInfo>() : nullptr;
    // With no platform information the answer is yes, so the player reads that the advert is
    // loading, not that the connection is missing.
    return !platform || platform->IsNetworkReachable();
}

// The position 0.5, 0.5 is the middle of the screen. The text is logged first, so it can be traced
// even when a hook takes the message.
void ShowMessage(const std::string& text) {
    Logs::I(text);
    const auto& hook = MonetisationState::Current().messageHook;
    if (hook)
        hook(text, 0.5f, 0.5f);
    else
        ScreenTextAnimation::Animate(text, 0.5f, 0.5f);
}

} // namespace

AdManager::AdManager() = default;

AdManager::~AdManager() = default;

// Null when there is no context or no services object. Callers test the result, except where a
// loaded check just before has already proved it is there.
sdk::AdMediation* AdManager::Sdk() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    sdk::Services* services = ctx ? ctx->Find<sdk::Services>() : nullptr;
    return services ? &services->AdMediation() : nullptr;
}

void AdManager::Awake() {
    // The base class runs first because it settles which object is Instance(). A duplicate returns
    // before it registers anything, so its listener ids stay 0 and its OnDestroy removes nothing.
    SceneSingleton::Awake();
    if (Instance() != this) return; // a duplicate, destroyed at the end of the frame
    previousInterstitialLoadCheck_ = GameTimeMs();
    if (eng::AppLifecycle* app = Ctx().Find<eng::AppLifecycle>()) {
        // The listener captures nothing and looks the SDK up on each call, so it holds no pointer
        // to the manager or the service.
        pauseListener_ = app->AddListener([](bool paused) {
            if (sdk::AdMediation* ads = Sdk()) ads->OnApplicationPause(paused);
        });
    }
}

// An id of 0 means nothing was registered. Each id is cleared after use, so a second call removes
// nothing twice.
void AdManager::OnDestroy() {
    if (pauseListener_ != 0)
        if (eng::AppLifecycle* app = Ctx().Find<eng::AppLifecycle>()) app->RemoveListener(pauseListener_);
    pauseListener_ = 0;
    if (subscription_ != 0)
        if (sdk::AdMediation* ads = Sdk()) ads->Unsubscribe(subscription_);
    subscription_ = 0;
}

void AdManager::Initialize() {
    if (initialized_) {
        Logs::I("AdManager already initialized [Skipping] (This is a normal behavior)");
        return;
    }
    // Set before the checks below, so a start that stops at the settings or at the missing service
    // is not tried again by this manager. Initialized() therefore tells that a start was
    // attempted, not that the SDK is running.
    initialized_ = true;
    const auto& settings = MonetisationSettings::Of(Ctx());
    if (!settings) {
        Ctx().GetLog().Error("AdManager: the ad SDK is not started: " + settings.Error().ToString());
        return;
    }
    sdk::AdMediation* ads = Sdk();
    if (!ads) {
        Ctx().GetLog().Error("AdManager: no ad-mediation service is installed; adverts are off");
        return;
    }
    // Tracking, consent and user id go out ahead of Init, so that they are already in place when
    // the SDK starts.
    SetAdvertiserTrackingEnabled(true);
    ads->SetConsent(true);
    ads->SetUserId(Storage::UserId.Value());
    ads->Init(settings->appKey);

    Logs::I("Initializing AdManager");
    // Has to come before Subscribe: Alive() drops each callback that finds no manager stored here.
    MonetisationState::Current().adManager = SelfRef();

    // The handlers are static functions or lambdas without captures. They get the manager from
    // Manager() when they run, so the subscription does not depend on this object's address.
    sdk::AdCallbacks cb;
    cb.onImpressionSuccess = [](const std::optional<sdk::ImpressionData>& d) {
        if (Alive("impression")) Manager()->OnImpressionSuccess(d);
    };
    cb.onRewardedOpened = RewardedVideoListener::OnAdOpened;
    cb.onRewardedClicked = RewardedVideoListener::OnAdClicked;
    cb.onRewardedClosed = RewardedVideoListener::OnAdClosed;
    cb.onRewardedAvailabilityChanged = RewardedVideoListener::OnAdAvailabilityChanged;
    cb.onRewardedStarted = RewardedVideoListener::OnAdStarted;
    cb.onRewardedEnded = RewardedVideoListener::OnAdEnded;
    cb.onRewardedRewarded = RewardedVideoListener::OnAdRewarded;
    cb.onRewardedShowFailed = RewardedVideoListener::OnAdShowFailed;
    cb.onInterstitialReady = InterstitialListener::OnAdReady;
    cb.onInterstitialLoadFailed = InterstitialListener::OnAdLoadFailed;
    cb.onInterstitialShowSucceeded = InterstitialListener::OnAdShowSucceeded;
    cb.onInterstitialShowFailed = InterstitialListener::OnAdShowFailed;
    cb.onInterstitialClicked = InterstitialListener::OnAdClicked;
    cb.onInterstitialOpened = InterstitialListener::OnAdOpened;
    cb.onInterstitialClosed = InterstitialListener::OnAdClosed;
    cb.onBannerLoaded = BannerListener::OnAdLoaded;
    cb.onBannerLoadFailed = BannerListener::OnAdLoadFailed;
    cb.onBannerClicked = BannerListener::OnAdClicked;
    cb.onBannerScreenPresented = BannerListener::OnAdScreenPresented;
    cb.onBannerScreenDismissed = BannerListener::OnAdScreenDismissed;
    cb.onBannerLeftApplication = BannerListener::OnAdLeftApplication;
    cb.onSegmentReceived = [](const std::string& segment) { Logs::I("Segment received: " + segment); };
    // Keep the id: OnDestroy needs it to unsubscribe.
    subscription_ = ads->Subscribe(std::move(cb));

    // The banner is requested before it is shown. ToggleBanner(true) hides it instead when ads are
    // removed.
    TryRequestBanner();
    ToggleBanner(true);
    ForceInterstitialLoadRequest();
    UpdatePlayerSegment();
}

// Checks in turn for a desktop, a manager and a loaded video, and stores the request only when all
// of that is settled. A refused request therefore leaves the type, completion and asker of an
// earlier one untouched.
bool AdManager::ShowRV(RewardedAdType rewardedAdType, std::function<void()> onComplete,
                       eng::Ref<eng::Component> asker) {
    // A desktop has no ad network: the reward is granted at once.
    if (PlatformUtils::isDesktopPlatform()) {
        if (onComplete) onComplete();
        return true;
    }
    AdManager* self = Instance();
    if (!self) {
        Logs::I("AdManager instance is null. The game wasn't launched from first scene");
        return false;
    }
    if (!self->IsRewardedVideoLoaded()) {
        Logs::I("RV is not loaded.");
        const bool online = HasInternet();
        ShowMessage(online ? "Ad is loading. Please try again" : "There is no internet connection!");
        return false;
    }
    // Set before the show, because ShowRewardedVideo sends this type to the SDK as the placement
    // and the listeners report it.
    self->rewardedAdType = rewardedAdType;
    self->onRVComplete = std::move(onComplete);
    // An empty reference can mean that no asker was given or that the asker has since been
    // destroyed. This flag keeps the two apart: Update drops the reward only in the second case.
    self->onRVCompleteHasAsker = static_cast<bool>(asker);
    self->onRVCompleteAsker = asker;
    self->ShowRewardedVideo();
    return true;
}

bool AdManager::ShowRewardedVideo() {
    if (!IsRewardedVideoLoaded()) {
        Logs::I("ShowRewardedVideo - Video Not Loaded");
        return false;
    }
    Logs::I("ShowRewardedVideo - Success Show()");
    // Pushes the interstitial time back as soon as a video is asked for, so watching one also
    // restarts the 90-second interval.
    ScheduleNextInterstitial(INTERSTITIAL_INTERVAL);
    if (GMgr* g = GMgr::Instance()) g->OnFullScreenAdShown();
    // Sdk() is used without a test because IsRewardedVideoLoaded() is true only when the service
    // exists.
    Sdk()->ShowRewardedVideo(std::string(NameOf(rewardedAdType)));
    return true;
}

// Has three outcomes: ads removed, advert shown, or nothing ready. The first and last set the next
// time here; after a show it is set by the listener, when the advert closes or fails, so the
// interval counts from the end of the advert.
void AdManager::ShowInterstitial() {
    AdManager* self = Instance();
    if (!self) {
        Logs::I("AdManager instance is null. The game wasn't launched from first scene");
        return;
    }
    if (Storage::AdsRemoved.Value()) {
        self->ScheduleNextInterstitial(INTERSTITIAL_INTERVAL);
        Logs::I("User is premium, skipping interstitial");
    } else if (self->IsInterstitialLoaded()) {
        if (GMgr* g = GMgr::Instance()) g->OnFullScreenAdShown();
        // The loaded check above has already proved that Sdk() is not null.
        Sdk()->ShowInterstitial("interstitial");
    } else {
        Logs::I("Interstitial not ready, not showing");
        self->ScheduleNextInterstitial(INTERSTITIAL_INTERVAL);
    }
}

void AdManager::Update() {
    // The listener sets this flag and the payment happens here, so the completion runs inside a
    // normal game update and not inside an SDK callback.
    if (RV_RewardReady) {
        Logs::I("AdManager Update - RV Reward ready, invoking callback");
        // Cleared before the completion runs, so a reward flagged during that call is kept for the
        // next update instead of being wiped afterwards.
        RV_RewardReady = false;
        if (onRVCompleteHasAsker && !onRVCompleteAsker) {
            Logs::I("[AdManager] The screen that asked for the reward is gone; reward dropped");
        } else if (onRVComplete) {
            // Copied: the completion may ask for the next video, which replaces onRVComplete.
            auto complete = onRVComplete;
            complete();
        }
    }
    const float now = GameTimeMs();
    // Looks at most once per 30 000 ms, and asks only if no interstitial is ready and the last one
    // became ready more than 30 000 ms ago. Say one became ready at 15 000 and is no longer
    // available: a check at 40 000 finds a gap of 25 000 and does nothing, and the next, just
    // after 70 000, finds about 55 000 and requests a load.
    if (previousInterstitialLoadCheck_ < now) {
        previousInterstitialLoadCheck_ = now + INTERSTITIAL_LOAD_CHECK_INTERVAL_MS;
        if (!IsInterstitialLoaded() &&
            std::fabs(now - previousInterstitialLoadSuccess_) > INTERSTITIAL_NOT_LOADING_THRESHOLD) {
            Logs::I("INTERSTITIAL LOAD CHECK 2");
            if (sdk::AdMediation* ads = Sdk()) ads->LoadInterstitial();
        }
    }
}

bool AdManager::IsRewardedVideoLoaded() const {
    sdk::AdMediation* ads = Sdk();
    return ads && ads->IsRewardedVideoAvailable();
}

bool AdManager::IsInterstitialLoaded() const {
    sdk::AdMediation* ads = Sdk();
    return ads && ads->IsInterstitialReady();
}

// Does nothing while an interstitial is ready. Otherwise it asks at once and zeroes both times, so
// the next update runs its check. Forced at 5 000 ms, that check sees a gap of only about 5 000
// and sends no second request; the one just after 35 000 asks again if nothing has loaded.
void AdManager::ForceInterstitialLoadRequest() {
    if (IsInterstitialLoaded()) return;
    if (sdk::AdMediation* ads = Sdk()) ads->LoadInterstitial();
    previousInterstitialLoadCheck_ = 0.0f;
    previousInterstitialLoadSuccess_ = 0.0f;
}

// Stores a moment in game time, in seconds: called at 100 with 90, it gives 190. Before the first
// call the value is the largest float, a time no game reaches. ShowInterstitial does not compare
// against it, so keeping the interval is up to the caller that reads NextInterstitialTime().
void AdManager::ScheduleNextInterstitial(float seconds) {
    Logs::I("Scheduling next intertitial: " + std::to_string(seconds));
    nextInterstitialTime_ = static_cast<float>(Ctx().GetTime().GameTime()) + seconds;
}

void AdManager::TryRequestBanner() {
    if (bannerAlreadyRequested_) return;
    // Set before the service is looked up, so a manager makes one attempt at most.
    bannerAlreadyRequested_ = true;
    if (sdk::AdMediation* ads = Sdk()) ads->LoadBanner(sdk::BannerPosition::Bottom);
}

// Removed ads win over the argument: with them removed, even ToggleBanner(true) hides the banner.
void AdManager::ToggleBanner(bool show) {
    sdk::AdMediation* ads = Sdk();
    if (Storage::AdsRemoved.Value()) {
        Logs::I("No ads activated, hiding banner");
        if (ads) ads->HideBanner();
        return;
    }
    Logs::I(std::string("ToggleBanner: ") + (show ? "True" : "False"));
    if (!ads) return;
    if (show)
        ads->DisplayBanner();
    else
        ads->HideBanner();
}

void AdManager::CheckBannerIfPremium() {
    // The argument makes no difference here, since ToggleBanner hides the banner on its own once
    // ads are removed.
    if (Storage::AdsRemoved.Value()) ToggleBanner(false);
}

// Reads the stored campaign at the moment of the call, so a campaign saved later reaches the SDK
// only through another call.
void AdManager::UpdatePlayerSegment() {
    Logs::I("Updating player segment");
    sdk::Segment segment;
    segment.name = "segment_all";
    segment.customFields["ua_campaign"] = Storage::UA_Campaign.Value();
    if (sdk::AdMediation* ads = Sdk()) ads->SetSegment(segment);
}

void AdManager::SetAdvertiserTrackingEnabled(bool value) {
    Logs::I(std::string("Trying to set the social SDK's advertiser tracking to ") +
            (value ? "True" : "False"));
    eng::Context* ctx = eng::Context::CurrentOrNull();
    sdk::Services* services = ctx ? ctx->Find<sdk::Services>() : nullptr;
    if (services) services->Social().SetNativeAdvertiserTrackingEnabled(value);
}

// Kept in MonetisationState, so it can be set with no manager present. Passing an empty function
// brings the screen text back.
void AdManager::SetMessageHook(MessageHook hook) {
    MonetisationState::Current().messageHook = std::move(hook);
}

bool AdManager::AppCameBack_LeftGameForAd() {
    return MonetisationState::Current().appCameBackLeftGameForAd;
}

// Passes one paid impression to attribution and analytics. An impression without data is logged as
// an error and reported to neither.
void AdManager::OnImpressionSuccess(const std::optional<sdk::ImpressionData>& impression) {
    if (!impression) {
        Ctx().GetLog().Error("Missing impression data");
        return;
    }
    const sdk::ImpressionData& d = *impression;
    Logs::I("Impression: auctionId " + d.auctionId + ", adUnit " + d.adUnit + ", country " + d.country +
            ", placement " + d.placement + ", adNetwork " + d.adNetwork + ", instance " + d.instanceName +
            " (" + d.instanceId + "), revenue " + std::to_string(d.revenue));
    // The field names differ between the two records: the mediation's instance becomes the ad unit
    // here, its adUnit becomes the ad type, and its auction id serves as the impression id.
    // Revenue is copied without conversion under the fixed currency.
    sdk::AdRevenue record;
    record.adPlatform = sdk::AdMediation::kSdkName;
    record.currency = "USD";
    record.revenue = d.revenue;
    record.adUnitId = d.instanceId;
    record.adUnitName = d.instanceName;
    record.impressionId = d.auctionId;
    record.networkName = d.adNetwork;
    record.placementName = d.placement;
    record.adType = d.adUnit;
    if (sdk::Services* services = Ctx().Find<sdk::Services>()) {
        services->Attribution().LogAdRevenue(record);
        // The analytics service subscribed itself to the mediation's impressions when it started.
        services->Analytics().ReportImpression(d);
    }
}

// [SECTION] Rewarded video listener

bool AdManager::RewardedVideoListener::WasAdClicked() {
    return MonetisationState::Current().rewardedWasAdClicked;
}

void AdManager::RewardedVideoListener::SetWasAdClicked(bool value) {
    MonetisationState::Current().rewardedWasAdClicked = value;
}

// The Alive() test must stay first in this and the other handlers that use Manager(), because they
// go on to use the pointer without checking it.
void AdManager::RewardedVideoListener::OnAdOpened() {
    if (!Alive("RV AdOpened")) return;
    MonetisationState::Current().appCameBackLeftGameForAd = true;
    Logs::I("[AdManager] RV AdOpened");
    FreezeGame(true);
    // Clears the mark left by the previous video, so the flag speaks only of the one now open.
    SetWasAdClicked(false);
    Logs::I("RewardedVideo Shown event received");
    Manager()->rewardedAdState_ = RewardedAdState::NOT_LOADED;
    // Read now and captured by the queued steps, so a later request with another type cannot
    // rename this video's events.
    const std::string placement = RewardedPlacement();
    NextFrame([placement] { Logs::I("IngameAdType: " + placement); });
    AdEvent(sdk::AdAction::Show, sdk::AdType::RewardedVideo, placement);
}

void AdManager::RewardedVideoListener::OnAdClicked(const std::string& placement) {
    (void)placement;
    if (!Alive("RV AdClicked")) return;
    Logs::I("[AdManager] RV AdClicked");
    SetWasAdClicked(true);
    AdEvent(sdk::AdAction::Clicked, sdk::AdType::RewardedVideo, RewardedPlacement());
}

// Time and sound come back before the game manager's hook runs. Closing neither pays nor cancels:
// payment depends on RV_RewardReady alone, so it makes no difference to the payment whether the
// SDK reports the reward before or after the close.
void AdManager::RewardedVideoListener::OnAdClosed() {
    if (!Alive("RV AdClosed")) return;
    Logs::I("[AdManager] RV AdClosed");
    FreezeGame(false);
    AdHidden();
}

void AdManager::RewardedVideoListener::OnAdAvailabilityChanged(bool available) {
    if (!Alive("RV Availablity Changed")) return;
    Logs::I(std::string("[AdManager] RV Availablity Changed: ") + (available ? "True" : "False"));
    // Only the change to available is recorded and reported. ShowRV does not rely on this state;
    // it asks the SDK directly.
    if (!available) return;
    Manager()->rewardedAdState_ = RewardedAdState::LOADED;
    AdEvent(sdk::AdAction::Loaded, sdk::AdType::RewardedVideo, "");
}

void AdManager::RewardedVideoListener::OnAdStarted() {
    if (!Alive("RV AdStarted")) return;
    Logs::I("[AdManager] RV AdStarted");
    SetWasAdClicked(false);
    Manager()->rewardedAdState_ = RewardedAdState::NOT_LOADED;
}

void AdManager::RewardedVideoListener::OnAdEnded() {
    if (!Alive("RV AdEnded")) return;
    Logs::I("[AdManager] RV AdEnded");
}

void AdManager::RewardedVideoListener::OnAdRewarded(const std::string& placement) {
    (void)placement;
    if (!Alive("RV AdRewarded")) return;
    Logs::I("[AdManager] RV AdRewarded");
    // A flag, not a count: two reward callbacks before the next update still pay once.
    Manager()->RV_RewardReady = true;
    AdEvent(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo, RewardedPlacement());
}

// RV_RewardReady is left alone, so a failed show does not run the completion.
void AdManager::RewardedVideoListener::OnAdShowFailed(const sdk::AdError& error) {
    if (!Alive("RV AdShowFailed")) return;
    Logs::I("[AdManager] RV AdShowFailed: " + ErrorText(error, " Code: "));
    UnfreezeAfterFailedShow();
    AdEvent(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo, RewardedPlacement());
}

// [SECTION] Interstitial listener

bool AdManager::InterstitialListener::WasAdClicked() {
    return MonetisationState::Current().interstitialWasAdClicked;
}

void AdManager::InterstitialListener::SetWasAdClicked(bool value) {
    MonetisationState::Current().interstitialWasAdClicked = value;
}

void AdManager::InterstitialListener::OnAdReady() {
    if (!Alive("Interstitial AdReady")) return;
    Logs::I("[AdManager] Interstitial AdReady");
    // Restarts the gap that Update measures: for the next 30 000 ms its check sends no load
    // request, even if this interstitial is used up in the meantime.
    Manager()->previousInterstitialLoadSuccess_ = GameTimeMs();
}

// Requests no new load itself. The last success time stays as it was, so the timed check in Update
// makes the next attempt.
void AdManager::InterstitialListener::OnAdLoadFailed(const sdk::AdError& error) {
    if (!Alive("Interstitial LoadFailed")) return;
    Logs::I("[AdManager] Interstitial LoadFailed: " + ErrorText(error, " Code: "));
    Manager()->ScheduleNextInterstitial(INTERSTITIAL_INTERVAL);
}

// Left empty because OnAdOpened already freezes the game and sends the Show event; sending it here
// too would count one advert twice.
void AdManager::InterstitialListener::OnAdShowSucceeded() {}

void AdManager::InterstitialListener::OnAdShowFailed(const sdk::AdError& error) {
    if (!Alive("Interstitial ShowFailed")) return;
    Logs::I("[AdManager] Interstitial ShowFailed: " + ErrorText(error, " Code: "));
    Manager()->ScheduleNextInterstitial(INTERSTITIAL_INTERVAL);
    // Does something only if the advert had opened before it failed.
    UnfreezeAfterFailedShow();
    AdEvent(sdk::AdAction::FailedShow, sdk::AdType::Interstitial, "interstitial");
}

void AdManager::InterstitialListener::OnAdClicked() {
    if (!Alive("Interstitial Clicked")) return;
    Logs::I("[AdManager] Interstitial Clicked");
    SetWasAdClicked(true);
    AdEvent(sdk::AdAction::Clicked, sdk::AdType::Interstitial, "interstitial");
}

// Unlike a rewarded video, there is no loaded state to reset here; readiness is asked of the SDK
// each time.
void AdManager::InterstitialListener::OnAdOpened() {
    if (!Alive("Interstitial Opened")) return;
    MonetisationState::Current().appCameBackLeftGameForAd = true;
    FreezeGame(true);
    Logs::I("[AdManager] Interstitial Opened");
    SetWasAdClicked(false);
    AdEvent(sdk::AdAction::Show, sdk::AdType::Interstitial, "interstitial");
}

void AdManager::InterstitialListener::OnAdClosed() {
    if (!Alive("Interstitial AdClosed")) return;
    FreezeGame(false);
    Logs::I("[AdManager] Interstitial AdClosed");
    // Asks for the next interstitial straight away, where the timed check in Update could take up
    // to 30 seconds to come round.
    if (sdk::AdMediation* ads = Sdk()) ads->LoadInterstitial();
    Manager()->ScheduleNextInterstitial(INTERSTITIAL_INTERVAL);
    AdHidden();
}

// [SECTION] Banner listener

void AdManager::BannerListener::OnAdLoaded() {
    if (!Alive("Banner AdLoaded")) return;
    Logs::I("[AdManager] Banner AdLoaded");
    // Banner handlers only log and report. They leave time scale, volume and the game manager
    // alone, because play goes on while a banner is visible.
    AdEvent(sdk::AdAction::Loaded, sdk::AdType::Banner, "banner");
}

// Logged only; no analytics event is sent for a banner that fails to load.
void AdManager::BannerListener::OnAdLoadFailed(const sdk::AdError& error) {
    if (!Alive("Banner AdFailedLoad")) return;
    Logs::I("[AdManager] Banner AdFailedLoad: " + ErrorText(error, " "));
}

void AdManager::BannerListener::OnAdClicked() {
    if (!Alive("Banner AdClicked")) return;
    Logs::I("[AdManager] Banner AdClicked");
    AdEvent(sdk::AdAction::Clicked, sdk::AdType::Banner, "banner");
}

void AdManager::BannerListener::OnAdScreenPresented() {
    if (!Alive("Banner AdScreenPresented")) return;
    Logs::I("[AdManager] Banner AdScreenPresented");
    // The banner's Show event comes from this callback, not from loading or from ToggleBanner, so
    // displaying the banner does not by itself report a show.
    AdEvent(sdk::AdAction::Show, sdk::AdType::Banner, "banner");
}

void AdManager::BannerListener::OnAdScreenDismissed() {
    if (!Alive("Banner AdScreenDismissed")) return;
    Logs::I("[AdManager] Banner AdScreenDismissed");
}

// Does not touch appCameBackLeftGameForAd, which only the two full-screen listeners set, when an
// advert opens.
void AdManager::BannerListener::OnAdLeftApplication() {
    if (!Alive("Banner AdLeftApplication")) return;
    Logs::I("[AdManager] Banner AdLeftApplication");
}

} // namespace Halvio
