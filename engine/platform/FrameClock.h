// The windowed app loop's clock: holds frames to Screen::targetFrameRate by sleeping, and measures
// the real time each frame took. Headless runs do not use it; they step a fixed 1/60 s.
#pragma once

#include <functional>

namespace eng {

class FrameClock {
  public:
    using NowFn = std::function<double()>;       // seconds, monotonic
    using SleepFn = std::function<void(double)>; // sleeps about this many seconds
    // The steady clock and a real sleep.
    FrameClock();
    // Injected time, so the pacing can be checked without waiting.
    FrameClock(NowFn now, SleepFn sleep);

    // Call once per frame, before Context::Frame. Sleeps until 1/targetFrameRate seconds have
    // passed since the previous frame began (no sleep when targetFrameRate <= 0 or vsync already
    // paces the swap), then returns the real seconds since the previous Tick, capped at
    // MaxDelta() so a stall (a debugger, a dragged window) does not become one huge step. The
    // first call returns 0.
    float Tick(int targetFrameRate, bool vsyncPaces);
    static constexpr float MaxDelta() { return 0.25f; }

  private:
    NowFn now_;
    SleepFn sleep_;
    double last_ = 0.0;
    bool started_ = false;
};

} // namespace eng
