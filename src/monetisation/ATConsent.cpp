#include "src/monetisation/ATConsent.h"

#include "engine/core/Context.h"
#include "sdk/Services.h"
#include "src/devtools/Logs.h"
#include "src/startup/PlatformUtils.h"

namespace Halvio {
namespace {

sdk::TrackingConsent* Consent() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    sdk::Services* services = ctx ? ctx->Find<sdk::Services>() : nullptr;
    return services ? &services->TrackingConsent() : nullptr;
}

} // namespace

void ATConsent::RequestIDFA(std::function<void()> onAccept, std::function<void()> onDecline,
                            std::function<void()> onAlreadyDetermined) {
    onAccept_ = std::move(onAccept);
    onDecline_ = std::move(onDecline);
    sdk::TrackingConsent* consent = Consent();
    // Only an iPhone asks; elsewhere the actions are kept and nothing more happens.
    if (!PlatformUtils::isApple() || !consent || !consent->IsSupported()) return;
    if (idfaCheckRunning_) {
        Logs::I("ATConsent: a tracking request is already waiting for the player");
        return;
    }
    const bool settledBefore = consent->Status() != sdk::TrackingStatus::NotDetermined;
    idfaCheckRunning_ = true;
    eng::Ref<eng::Component> self = SelfRef();
    consent->RequestAuthorization(
        [self, settledBefore, already = std::move(onAlreadyDetermined)](sdk::TrackingStatus status) {
            auto* me = static_cast<ATConsent*>(self.Get());
            if (!me) return; // the wrapper is gone: nobody left to tell
            me->idfaCheckRunning_ = false;
            Logs::I(std::string("ATConsent: tracking ") + sdk::ToString(status));
            // Exactly one of the three actions.
            if (settledBefore) {
                if (already) already();
            } else if (status == sdk::TrackingStatus::Authorized) {
                if (me->onAccept_) me->onAccept_();
            } else {
                if (me->onDecline_) me->onDecline_();
            }
        });
}

bool ATConsent::GetIDFAValue() const {
    if (!PlatformUtils::isApple()) return false;
    const sdk::TrackingConsent* consent = Consent();
    return consent && consent->Status() == sdk::TrackingStatus::Authorized;
}

} // namespace Halvio
