/*
 * Sorts each request by status: an undecided one waits for Answer(), the others for
 * DeliverSettled().
 */
#include "sdk/consent/ScriptedTrackingConsent.h"

namespace sdk {

void ScriptedTrackingConsent::RequestAuthorization(std::function<void(TrackingStatus)> onAnswer) {
    log_.Add("RequestAuthorization");
    // An empty function would read as nothing waiting, so a do-nothing one takes its place.
    if (!onAnswer) onAnswer = [](TrackingStatus) {};
    if (supported_ && status_ == TrackingStatus::NotDetermined) {
        pending_ = std::move(onAnswer);
        return;
    }
    const TrackingStatus answer = supported_ ? status_ : TrackingStatus::Restricted;
    settled_ = [fn = std::move(onAnswer), answer] { fn(answer); };
}

bool ScriptedTrackingConsent::Answer(bool allowed) {
    if (!pending_) return false;
    status_ = allowed ? TrackingStatus::Authorized : TrackingStatus::Denied;
    // Moved out and cleared before the call, so a request made inside the callback is not wiped
    // afterwards.
    auto fn = std::move(pending_);
    pending_ = nullptr;
    fn(status_);
    return true;
}

bool ScriptedTrackingConsent::DeliverSettled() {
    if (!settled_) return false;
    auto fn = std::move(settled_);
    settled_ = nullptr;
    fn();
    return true;
}

} // namespace sdk
