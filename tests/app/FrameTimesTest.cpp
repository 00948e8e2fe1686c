/*
 * Checks how frame durations are summarised. A table of small inputs goes straight to Summarise,
 * where the expected numbers can be worked out by hand. The other tests feed a FrameTimes object,
 * by Add or by a BeginFrame and EndFrame pair, and read the result back through ToJson.
 */
#include "app/FrameTimes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

struct PercentileCase {
    const char* name;
    std::vector<float> millis;
    double p50, p90, p99, max;
    // Counted from 1; -1 when there are no frames.
    int64_t worst;
};

class FrameTimePercentiles : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(FrameTimePercentiles, AreFramesThatHappenedAtTheirNearestRank) {
    const PercentileCase& c = GetParam();
    app::FrameTimeSummary s = app::Summarise(c.millis);
    EXPECT_DOUBLE_EQ(s.p50, c.p50);
    EXPECT_DOUBLE_EQ(s.p90, c.p90);
    EXPECT_DOUBLE_EQ(s.p99, c.p99);
    EXPECT_DOUBLE_EQ(s.max, c.max);
    EXPECT_EQ(s.worstFrame, c.worst);
}

// Runs down from 100 to 1, so percentiles come out right only if the input gets ordered, and the
// worst frame is the first.
std::vector<float> OneToHundred() {
    std::vector<float> v;
    for (int i = 100; i >= 1; --i)
        v.push_back(static_cast<float>(i));
    return v;
}

// Nearest rank is the percentile times the count, rounded up: with ten frames p90 is rank 9, still
// 1 ms, while p99 is 9.9 rounded up to 10, the 50 ms hitch.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimePercentiles,
    ::testing::Values(PercentileCase{"NoFrames", {}, 0, 0, 0, 0, -1},
                      PercentileCase{"OneFrameIsEveryPercentile", {4.0f}, 4, 4, 4, 4, 1},
                      PercentileCase{"OneHitchInTen", {1, 1, 1, 1, 1, 1, 1, 1, 1, 50}, 1, 1, 50, 50, 10},
                      PercentileCase{"UnsortedHundred", OneToHundred(), 50, 90, 99, 100, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FrameTimesReport, CarriesCountAndBothClocks) {
    app::FrameTimes t;
    t.Add(16.0f, 2.0f);
    t.Add(17.0f, 9.0f);
    t.Add(15.0f, 3.0f);
    nlohmann::json j = t.ToJson();
    EXPECT_EQ(j["frames"], 3);
    EXPECT_DOUBLE_EQ(j["wallMs"]["max"].get<double>(), 17.0);
    EXPECT_EQ(j["wallMs"]["worstFrame"], 2);
    EXPECT_DOUBLE_EQ(j["cpuMs"]["p50"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(j["cpuMs"]["max"].get<double>(), 9.0);
}

// Hours of play: the sample stays bounded and even, the count and the worst frame stay exact.
TEST(FrameTimesReport, ALongRunKeepsABoundedEvenSample) {
    app::FrameTimes t;
    const int frames = 300000;
    // Times cycle through 0 to 99, so p50 is 49 and p90 is 89, give or take the sampling. Frame
    // 123457 gets 57 + 500 = 557.
    for (int i = 1; i <= frames; ++i)
        t.Add(static_cast<float>(i % 100) + (i == 123457 ? 500.0f : 0.0f), 1.0f);
    EXPECT_EQ(t.Count(), static_cast<size_t>(frames));
    EXPECT_LE(t.SampleCount(), app::FrameTimes::kMaxSamples);
    EXPECT_GE(t.SampleCount(), app::FrameTimes::kMaxSamples / 2);
    nlohmann::json j = t.ToJson();
    EXPECT_EQ(j["frames"], frames);
    EXPECT_DOUBLE_EQ(j["wallMs"]["max"].get<double>(), 557.0);
    EXPECT_EQ(j["wallMs"]["worstFrame"], 123457);
    EXPECT_NEAR(j["wallMs"]["p50"].get<double>(), 49.0, 1.0);
    EXPECT_NEAR(j["wallMs"]["p90"].get<double>(), 89.0, 1.0);
}

TEST(FrameTimesReport, MeasuresAFrameOnTheRealClocks) {
    app::FrameTimes t;
    t.BeginFrame();
    // Volatile keeps the loop from being optimised away, so the frame takes measurable wall time.
    volatile double sink = 0;
    for (int i = 0; i < 200000; ++i)
        sink = sink + i * 0.5;
    t.EndFrame();
    ASSERT_EQ(t.Count(), 1u);
    nlohmann::json j = t.ToJson();
    EXPECT_GT(j["wallMs"]["max"].get<double>(), 0.0);
    EXPECT_GE(j["cpuMs"]["max"].get<double>(), 0.0);
}

} // namespace
