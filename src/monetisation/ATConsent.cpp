/*
 * Keeps the callbacks for the two answers, a new request replacing the last pair, and calls none
 * of them here.
 */
#include "src/monetisation/ATConsent.h"

namespace Halvio {

void ATConsent::RequestIDFA(std::function<void()> onAccept, std::function<void()> onDecline,
                            std::function<void()> onAlreadyDetermined) {
    (void)onAlreadyDetermined;
    onAccept_ = std::move(onAccept);
    onDecline_ = std::move(onDecline);
}

bool ATConsent::GetIDFAValue() const {
    return false;
}

} // namespace Halvio
