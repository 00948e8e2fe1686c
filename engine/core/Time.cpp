#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::BeginFrame(float realDelta) {
    // A frame longer than a third of a second is a stall (debugger, window drag), not game time.
    realDelta = std::clamp(realDelta, 0.0f, 1.0f / 3.0f);
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    gameTime_ += deltaTime_;
    accumulator_ += deltaTime_;
    ++frameCount_;
}

bool Time::TakeFixedStep(int stepsTakenThisFrame) {
    if (accumulator_ + 1e-9 < fixedDeltaTime_) return false;
    if (stepsTakenThisFrame >= maxStepsPerFrame_) {
        accumulator_ = 0.0;
        return false;
    }
    accumulator_ -= fixedDeltaTime_;
    return true;
}

} // namespace eng
