// The phone's tracking-authorisation service (iOS): asks the player once whether the app may
// track them across other companies' apps, and remembers the answer.
//
// Every call is main-thread only; the answer arrives on the main thread at the start of a later
// frame, never inside the call.
#pragma once

#include <cstdint>
#include <functional>

namespace sdk {

enum class TrackingStatus : uint8_t { NotDetermined, Restricted, Denied, Authorized };

const char* ToString(TrackingStatus status); // "Authorized"; "?" outside the enum

class TrackingConsent {
  public:
    virtual ~TrackingConsent() = default;

    // False where the platform has no such service (everything but iOS); requests then answer
    // Restricted at once (still on a later frame).
    virtual bool IsSupported() const = 0;
    virtual TrackingStatus Status() const = 0;
    // Asks the player while the status is NotDetermined; otherwise answers with the settled status
    // without asking.
    virtual void RequestAuthorization(std::function<void(TrackingStatus)> onAnswer) = 0;
};

} // namespace sdk
