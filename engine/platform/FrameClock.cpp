/*
 * Paces frames by sleeping and returns the clamped time between ticks. Clock and sleep are
 * injected functions, and last_ carries the previous tick's time.
 */
#include "engine/platform/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

FrameClock::FrameClock()
    : FrameClock(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

FrameClock::FrameClock(NowFn now, SleepFn sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

float FrameClock::Tick(int targetFrameRate, bool vsyncPaces) {
    double now = now_();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0f;
    }
    if (targetFrameRate > 0 && !vsyncPaces) {
        // At 60 frames per second a frame is due 16.7 ms after the last; one ready after 10 ms
        // sleeps 6.7 ms.
        double due = last_ + 1.0 / targetFrameRate;
        if (now < due) {
            sleep_(due - now);
            // Read again, since the sleep's real length may differ from the request.
            now = now_();
        }
    }
    double delta = now - last_;
    last_ = now;
    return static_cast<float>(std::clamp(delta, 0.0, static_cast<double>(MaxDelta())));
}

} // namespace eng
