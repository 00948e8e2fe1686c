// Whether the app is in the foreground. Minimising the window or the phone sending the app to the
// background pauses the game; it resumes only once every reason to pause is gone (a minimised
// window that is also in the background needs both to come back). The window reports the SDL
// events; headless runs and tests may drive it by hand.
//
// What pausing means is the app's call: it reads Paused() in its loop, and mutes audio or freezes
// time from a listener. On pausing, every finger, button and key is let go without a release.
#pragma once

#include "engine/core/Context.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

enum class PauseReason : uint8_t {
    Minimized = 1 << 0,  // the window was minimised
    Hidden = 1 << 1,     // the window was hidden
    Background = 1 << 2, // the system sent the app to the background (phones)
};

class AppLifecycle : public Subsystem {
  public:
    explicit AppLifecycle(Context& ctx) : ctx_(ctx) {}

    bool Paused() const { return reasons_ != 0; }
    bool PausedFor(PauseReason reason) const { return (reasons_ & Bit(reason)) != 0; }
    // Idempotent per reason: a second Minimized before a restore changes nothing.
    void Pause(PauseReason reason);
    void Resume(PauseReason reason);

    // Called with true when the app pauses and false when it resumes, once per change, in the
    // order added. Returns an id for RemoveListener.
    int AddListener(std::function<void(bool paused)> listener);
    void RemoveListener(int id);

  private:
    static uint8_t Bit(PauseReason r) { return static_cast<uint8_t>(r); }
    void Changed(bool paused);

    struct Listener {
        int id;
        std::function<void(bool)> fn;
    };
    Context& ctx_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    uint8_t reasons_ = 0;
};

} // namespace eng
