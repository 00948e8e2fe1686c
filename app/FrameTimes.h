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

    size_t Count() const { return wall_.size(); }
    // {"frames", "wallMs": {p50, p90, p99, max, worstFrame}, "cpuMs": {...}}
    nlohmann::json ToJson() const;

  private:
    std::vector<float> wall_;
    std::vector<float> cpu_;
    int64_t wallStart_ = 0;
    int64_t cpuStart_ = 0;
};

} // namespace app
