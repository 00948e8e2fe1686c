/*
 * Measures each frame's wall time and the calling thread's CPU time and reduces them to
 * percentiles for the report. EndFrame takes the difference from the stamps BeginFrame left and
 * hands it to Add, which keeps an evenly spaced sample of limited size. The worst frame is tracked
 * apart from the sample, so thinning cannot lose a spike.
 */
#include "FrameTimes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace app {

namespace {

int64_t WallNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts only the calling thread, so BeginFrame and EndFrame must run on the same one. Time spent
// sleeping shows in the wall figure but not here.
int64_t ThreadCpuNanos() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

nlohmann::json ToJson(const FrameTimeSummary& s) {
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return {{"p50", round3(s.p50)},
            {"p90", round3(s.p90)},
            {"p99", round3(s.p99)},
            {"max", round3(s.max)},
            {"worstFrame", s.worstFrame}};
}

} // namespace

FrameTimeSummary Summarise(const std::vector<float>& millis) {
    FrameTimeSummary s;
    if (millis.empty()) return s;
    auto worst = std::max_element(millis.begin(), millis.end());
    s.max = *worst;
    // Frames count from 1, and the first of equal maxima wins. The position is taken before
    // sorting, which works on a copy.
    s.worstFrame = static_cast<int64_t>(worst - millis.begin()) + 1;
    std::vector<float> sorted = millis;
    std::sort(sorted.begin(), sorted.end());
    const double n = static_cast<double>(sorted.size());
    auto at = [&](double p) {
        // Nearest rank: with 4 samples p50 gives rank 2, index 1, and p99 rounds 3.96 up to rank
        // 4, the largest.
        size_t rank = static_cast<size_t>(std::ceil(p * n));
        return static_cast<double>(sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1]);
    };
    s.p50 = at(0.50);
    s.p90 = at(0.90);
    s.p99 = at(0.99);
    return s;
}

void FrameTimes::BeginFrame() {
    wallStart_ = WallNanos();
    cpuStart_ = ThreadCpuNanos();
}

void FrameTimes::EndFrame() {
    Add(static_cast<float>(static_cast<double>(WallNanos() - wallStart_) / 1e6),
        static_cast<float>(static_cast<double>(ThreadCpuNanos() - cpuStart_) / 1e6));
}

void FrameTimes::Add(float wallMillis, float cpuMillis) {
    ++frames_;
    // Done before the stride test so that skipped frames count too.
    if (wallMillis > wallWorst_.millis) wallWorst_ = {wallMillis, frames_};
    if (cpuMillis > cpuWorst_.millis) cpuWorst_ = {cpuMillis, frames_};
    if ((frames_ - 1) % stride_ != 0) return;
    // Both lists grow and shrink together, so one size speaks for both.
    if (wall_.size() == kMaxSamples) {
        // Keep every second sample and sample half as often from now on: still an even sample.
        auto halve = [](std::vector<float>& v) {
            for (size_t i = 0; 2 * i < v.size(); ++i)
                v[i] = v[2 * i];
            // Five samples leave the first, third and fifth.
            v.resize((v.size() + 1) / 2);
        };
        halve(wall_);
        halve(cpu_);
        stride_ *= 2;
        // The current frame may not fall on the wider spacing, so it is tested again.
        if ((frames_ - 1) % stride_ != 0) return;
    }
    wall_.push_back(wallMillis);
    cpu_.push_back(cpuMillis);
}

nlohmann::json FrameTimes::ToJson() const {
    auto summary = [](const std::vector<float>& samples, const Worst& worst) {
        FrameTimeSummary s = Summarise(samples);
        // Replaces the sample's maximum and its position, which is no frame number once samples
        // were skipped.
        if (worst.frame > 0) {
            s.max = worst.millis;
            s.worstFrame = worst.frame;
        }
        return app::ToJson(s);
    };
    return {{"frames", frames_}, {"wallMs", summary(wall_, wallWorst_)}, {"cpuMs", summary(cpu_, cpuWorst_)}};
}

} // namespace app
