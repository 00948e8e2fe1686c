// The tracking-consent question the start-up sequence asks on an iPhone: exactly one of the three
// actions runs, on the main thread, once the platform's tracking service answers. Elsewhere a
// request only keeps the accept and decline actions and tracking counts as not allowed.
#pragma once

#include "src/persistence/SceneSingleton.h"

#include <functional>

namespace Halvio {

class ATConsent : public SceneSingleton<ATConsent> {
  public:
    void RequestIDFA(std::function<void()> onAccept, std::function<void()> onDecline,
                     std::function<void()> onAlreadyDetermined);
    // Whether tracking is allowed.
    bool GetIDFAValue() const;
    // A request is waiting for the player's answer.
    bool IsIDFACheckRunning() const { return idfaCheckRunning_; }

  private:
    std::function<void()> onAccept_;
    std::function<void()> onDecline_;
    bool idfaCheckRunning_ = false;
};

} // namespace Halvio
