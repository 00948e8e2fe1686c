/*
 * Records calls in a log and stores their values so that a test can check them later. The calls
 * have no further effect: loading or showing an advert only adds a log entry, and what is
 * available changes only when the test sets it. Subscribers wait in a list until the test raises a
 * callback on them.
 */
#include "sdk/mediation/ScriptedAdMediation.h"

#include <algorithm>

namespace sdk {

void ScriptedAdMediation::SetConsent(bool consent) {
    log_.Add("SetConsent", {CallLog::Bool(consent)});
    consent_ = consent;
}

void ScriptedAdMediation::SetUserId(std::string_view userId) {
    log_.Add("SetUserId", {userId});
    userId_ = userId;
}

void ScriptedAdMediation::Init(std::string_view appKey) {
    log_.Add("Init", {appKey});
    appKey_ = appKey;
    // An empty key leaves the service uninitialized, and a later Init with an empty key turns it
    // off again.
    initialized_ = !appKey.empty();
}

void ScriptedAdMediation::ValidateIntegration() {
    log_.Add("ValidateIntegration");
}

void ScriptedAdMediation::SetAdaptersDebug(bool on) {
    log_.Add("SetAdaptersDebug", {CallLog::Bool(on)});
}

int ScriptedAdMediation::Subscribe(AdCallbacks callbacks) {
    log_.Add("Subscribe");
    // The stored id and the returned one are the same number; the counter moves on only
    // afterwards, so ids are not reused.
    subscribers_.push_back({nextId_, std::move(callbacks)});
    return nextId_++;
}

void ScriptedAdMediation::Unsubscribe(int id) {
    log_.Add("Unsubscribe", {std::to_string(id)});
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

bool ScriptedAdMediation::IsRewardedVideoAvailable() const {
    return rewardedAvailable_;
}

void ScriptedAdMediation::ShowRewardedVideo(std::string_view placement) {
    log_.Add("ShowRewardedVideo", {placement});
}

void ScriptedAdMediation::LoadInterstitial() {
    log_.Add("LoadInterstitial");
}

bool ScriptedAdMediation::IsInterstitialReady() const {
    return interstitialReady_;
}

void ScriptedAdMediation::ShowInterstitial(std::string_view placement) {
    log_.Add("ShowInterstitial", {placement});
}

void ScriptedAdMediation::LoadBanner(BannerPosition position) {
    log_.Add("LoadBanner", {position == BannerPosition::Bottom ? "Bottom" : "Top"});
}

void ScriptedAdMediation::DisplayBanner() {
    log_.Add("DisplayBanner");
    // No load is needed first: the flag follows the last DisplayBanner or HideBanner call.
    bannerShown_ = true;
}

void ScriptedAdMediation::HideBanner() {
    log_.Add("HideBanner");
    bannerShown_ = false;
}

void ScriptedAdMediation::SetSegment(const Segment& segment) {
    // Joins the custom fields into one log argument, such as "level=3;payer=1", with no separator
    // before the first.
    std::string fields;
    for (const auto& [k, v] : segment.customFields)
        fields += (fields.empty() ? "" : ";") + k + "=" + v;
    log_.Add("SetSegment", {segment.name, fields});
    segment_ = segment;
}

void ScriptedAdMediation::OnApplicationPause(bool paused) {
    log_.Add("OnApplicationPause", {CallLog::Bool(paused)});
    paused_ = paused;
}

} // namespace sdk
