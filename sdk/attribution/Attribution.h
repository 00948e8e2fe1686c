// The attribution service: who the player is, when the service starts, and the revenue of each
// advert shown (so installs can be tied to what they earn).
//
// Records sent before Initialize() are queued and sent when it runs, in order. Every call is
// main-thread only; a refused call is logged and dropped, never thrown, and returns false.
#pragma once

#include "sdk/attribution/AdRevenue.h"

#include <functional>
#include <string>
#include <string_view>

namespace sdk {

class Attribution {
  public:
    // started: the service reached its server; error: why not, empty when started.
    using StartCallback = std::function<void(bool started, const std::string& error)>;

    virtual ~Attribution() = default;

    // [SECTION] Identity
    // Sent with every later record; may change at any time. Empty clears it.
    virtual void SetCustomUserId(std::string_view userId) = 0;

    // [SECTION] Start
    // Starts the service. onStarted (optional) runs on the main thread at the start of a later
    // frame, never inside this call. A second call starts nothing; its callback gets the first
    // start's outcome.
    virtual void Initialize(StartCallback onStarted = {}) = 0;
    virtual bool IsInitialized() const = 0;

    // [SECTION] Revenue
    virtual bool LogAdRevenue(const AdRevenue& record) = 0;

    // [SECTION] Rules every implementation applies: an empty text when the record is acceptable,
    // otherwise why not (for the log line).
    static std::string CheckAdRevenue(const AdRevenue& record);
};

} // namespace sdk
