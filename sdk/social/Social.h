// The social network's SDK: started once with a completion, then told that the app was activated
// and which tracking settings the player's consent allows.
//
// Every call is main-thread only. Init's callbacks run on the main thread at the start of a later
// frame, never inside the call.
#pragma once

#include <functional>

namespace sdk {

class Social {
  public:
    virtual ~Social() = default;

    // [SECTION] Start
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once the start ended, well or not (ask IsInitialized). onHideUnity is
    // called with true when the SDK covers the game with its own screen, false when it gives back.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideUnity) = 0;

    // [SECTION] After the start. Each is refused (logged, false) before IsInitialized().
    virtual bool ActivateApp() = 0;
    virtual bool SetAdvertiserTrackingEnabled(bool on) = 0;
    virtual bool SetAutoLogAppEventsEnabled(bool on) = 0;
    virtual bool SetAdvertiserIDCollectionEnabled(bool on) = 0;

    // [SECTION] iOS only: the system-level advertiser-tracking flag. On any other platform it only
    // logs the warning "This method only works on real iOS device." and returns false.
    virtual bool SetNativeAdvertiserTrackingEnabled(bool on) = 0;
};

} // namespace sdk
