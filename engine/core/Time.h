// Game time, read by game code through Context::GetTime().
#pragma once

#include <cstdint>

namespace eng {

class Time {
  public:
    // [Per frame] seconds; DeltaTime is scaled, UnscaledDeltaTime is not.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Inside FixedUpdate and physics reports DeltaTime() returns the step length.
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0f ? seconds : fixedDeltaTime_; }

    // Scaled seconds since the run started (frozen while TimeScale is 0).
    double GameTime() const { return gameTime_; }
    float TimeF() const { return static_cast<float>(gameTime_); }
    double UnscaledTime() const { return unscaledTime_; }
    // Real seconds since start-up (headless: advances by the fixed frame step).
    double RealtimeSinceStartup() const { return unscaledTime_; }

    // 0 freezes scaled time and physics; 1 is normal speed.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    // How far the frame has come towards the next physics step, in [0, 1): drawing blends the
    // last two step states by it.
    float FixedStepFraction() const {
        double f = accumulator_ / static_cast<double>(fixedDeltaTime_);
        return f <= 0.0 ? 0.0f : f >= 1.0 ? 0.999999f : static_cast<float>(f);
    }

    int64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }
    // At most this many physics steps run in one frame; the rest of the time is dropped so that a
    // long stall does not spiral into ever longer frames.
    int MaxStepsPerFrame() const { return maxStepsPerFrame_; }
    void SetMaxStepsPerFrame(int n) { maxStepsPerFrame_ = n > 0 ? n : 1; }

    // Called by the frame loop.
    void BeginFrame(float realDelta);
    void BeginFixedStep() { inFixedStep_ = true; }
    void EndFixedStep() { inFixedStep_ = false; }
    bool TakeFixedStep(int stepsTakenThisFrame);
    void Reset() { *this = Time(); }

  private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    int64_t frameCount_ = 0;
    int maxStepsPerFrame_ = 8;
    bool inFixedStep_ = false;
};

} // namespace eng
