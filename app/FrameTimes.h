// Frame-time figures of a run for --report: how long frames took on the wall clock and how much
// CPU the game's thread spent in them, so a run measures itself with no outside tool.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

namespace app {

struct FrameTimeSummary {
    double p50 = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0; // milliseconds
    int64_t worstFrame = -1;                           // 1-based frame number of max, -1 if none
};

// Nearest-rank percentiles: the value at rank ceil(p × n), so each figure is a frame that happened.
FrameTimeSummary Summarise(const std::vector<float>& millis);

class FrameTimes {
  public:
    // One call per frame, around the frame's work.
    void BeginFrame();
    void EndFrame();
    // Recorded directly (tests, or a clock of the caller's).
    void Add(float wallMillis, float cpuMillis);

    size_t Count() const { return static_cast<size_t>(frames_); }
    // Frames kept for the percentiles. A long run keeps an even sample of at most kMaxSamples (every
    // frame, then every second, every fourth...), so hours of play cost a fixed few hundred KB; the
    // maximum and its frame are exact whatever the length.
    size_t SampleCount() const { return wall_.size(); }
    static constexpr size_t kMaxSamples = size_t{1} << 16;
    // {"frames", "wallMs": {p50, p90, p99, max, worstFrame}, "cpuMs": {...}}
    nlohmann::json ToJson() const;

  private:
    struct Worst {
        float millis = -1.0f;
        int64_t frame = -1;
    };
    std::vector<float> wall_;
    std::vector<float> cpu_;
    Worst wallWorst_, cpuWorst_;
    int64_t frames_ = 0;
    int64_t stride_ = 1; // every stride-th frame is sampled
    int64_t wallStart_ = 0;
    int64_t cpuStart_ = 0;
};

} // namespace app
