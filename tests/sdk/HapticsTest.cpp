/*
 * Checks the simulated haptics device through its return values, its bounded history of plays and
 * its log lines. Tests play presets or pulses, then read the history, often as text through
 * Described(), and the log of the context they created. Refused plays stay out of the history. The
 * log level tells the cases apart: plays are logged at debug level, bad input as warnings.
 */
#include "sdk/haptics/SimulatedHaptics.h"

#include "SdkTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sdk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Turns the history into text in its own order, so a test can check content and order with one
// ElementsAre.
std::vector<std::string> Described(const SimulatedHaptics& h) {
    std::vector<std::string> out;
    for (const auto& p : h.History())
        out.push_back(p.Describe());
    return out;
}

TEST(SimulatedHaptics, PulsesAreClampedIntoZeroToOne) {
    struct Row {
        float amplitude, frequency;
        float clampedAmplitude, clampedFrequency;
    };
    // The rows cover values inside the range, on its ends, outside it and infinite. For example,
    // (-0.3, 1.7) becomes (0, 1), and an infinity goes to the end on its side.
    const std::vector<Row> rows = {
        {0.5f, 0.25f, 0.5f, 0.25f}, {0.0f, 1.0f, 0.0f, 1.0f},  {-0.3f, 1.7f, 0.0f, 1.0f},
        {2.0f, -5.0f, 1.0f, 0.0f},  {kInf, -kInf, 1.0f, 0.0f},
    };
    QuietContext ctx;
    // The second argument is the history's capacity. Sized to the rows, it lets no entry drop out
    // before the comparison by index.
    SimulatedHaptics haptics(false, rows.size());
    for (const Row& r : rows)
        EXPECT_TRUE(haptics.PlayEmphasis(r.amplitude, r.frequency)) << r.amplitude;

    std::vector<SimulatedHaptics::Played> played = haptics.History();
    ASSERT_EQ(played.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(played[i].isPreset);
        // Exact comparison works because clamping returns either the input itself or exactly 0 or
        // 1.
        EXPECT_EQ(played[i].amplitude, rows[i].clampedAmplitude) << "row " << i;
        EXPECT_EQ(played[i].frequency, rows[i].clampedFrequency) << "row " << i;
    }
    EXPECT_EQ(played[0].Describe(), "pulse amplitude 0.5 frequency 0.25");
}

TEST(SimulatedHaptics, NaNPulseIsRefusedAndLogged) {
    QuietContext ctx;
    SimulatedHaptics haptics;
    // One NaN in either place is enough for a refusal. Unlike an infinity, NaN lies on neither
    // side of the range, so there is no end to clamp it to.
    for (auto [a, f] : {std::pair{kNaN, 0.5f}, std::pair{0.5f, kNaN}, std::pair{kNaN, kNaN}}) {
        EXPECT_FALSE(haptics.PlayEmphasis(a, f)) << a << ", " << f;
    }
    EXPECT_TRUE(haptics.History().empty());
    EXPECT_EQ(haptics.PlayedCount(), 0u);
    std::vector<std::string> warnings = LoggedLines(ctx, eng::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_THAT(warnings[0], HasSubstr("amplitude nan frequency 0.5"));
}

TEST(SimulatedHaptics, PresetsAreLoggedAndRememberedWithTheirFrame) {
    QuietContext ctx;
    SimulatedHaptics haptics;
    const HapticPreset all[] = {HapticPreset::Selection,   HapticPreset::Success,
                                HapticPreset::Warning,     HapticPreset::Failure,
                                HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                HapticPreset::HeavyImpact};
    for (HapticPreset p : all) {
        EXPECT_TRUE(haptics.PlayPreset(p)) << ToString(p);
        // Stepping one frame after a play gives neighbouring entries frame numbers that differ by
        // exactly one, as checked below.
        ctx.Frame(1 / 60.f);
    }
    // None and an unknown number are both refused, but only the unknown one leaves a warning.
    EXPECT_FALSE(haptics.PlayPreset(HapticPreset::None));
    EXPECT_FALSE(haptics.PlayPreset(static_cast<HapticPreset>(42)));

    EXPECT_THAT(Described(haptics), ElementsAre("Selection", "Success", "Warning", "Failure", "LightImpact",
                                                "MediumImpact", "HeavyImpact"));
    std::vector<SimulatedHaptics::Played> played = haptics.History();
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_EQ(played[i].frame, played[i - 1].frame + 1) << i;

    std::vector<std::string> debug = LoggedLines(ctx, eng::LogLevel::Debug);
    // Seven presets plus the one notice that nothing is felt. The notice takes index 0 and
    // Selection index 1, so Success is at index 2.
    ASSERT_EQ(debug.size(), 8u) << "None plays nothing, so logs nothing";
    EXPECT_EQ(debug[0], "haptics: not felt: this device has no haptics") << "said once, before the first";
    EXPECT_EQ(debug[2], "haptics: Success");
    EXPECT_EQ(std::count(debug.begin(), debug.end(), debug[0]), 1);
    EXPECT_TRUE(LoggedLines(ctx, eng::LogLevel::Info).empty()) << "a player sees none of it by default";
    std::vector<std::string> warnings = LoggedLines(ctx, eng::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("preset 42 is unknown"));
}

TEST(SimulatedHaptics, HistoryKeepsTheLatestEntriesOldestFirst) {
    QuietContext ctx;
    // With room for three, the five plays below push out the first two, Selection and Success.
    SimulatedHaptics haptics(true, 3);
    haptics.PlayPreset(HapticPreset::Selection);
    haptics.PlayPreset(HapticPreset::Success);
    haptics.PlayEmphasis(0.25f, 0.75f);
    haptics.PlayPreset(HapticPreset::Failure);
    haptics.PlayPreset(HapticPreset::HeavyImpact);

    EXPECT_THAT(Described(haptics),
                ElementsAre("pulse amplitude 0.25 frequency 0.75", "Failure", "HeavyImpact"));
    // The count covers plays already pushed out of the history, so it can exceed the history's
    // size.
    EXPECT_EQ(haptics.PlayedCount(), 5u);
    haptics.ClearHistory();
    EXPECT_TRUE(haptics.History().empty());
    haptics.PlayPreset(HapticPreset::Warning);
    EXPECT_THAT(Described(haptics), ElementsAre("Warning"));
}

TEST(SimulatedHaptics, OnlyAnEmulatedPhoneSupportsHaptics) {
    QuietContext ctx;
    SimulatedHaptics desktop(false);
    SimulatedHaptics phone(true);
    EXPECT_FALSE(desktop.DeviceSupportsHaptics());
    EXPECT_TRUE(phone.DeviceSupportsHaptics());

    // A desktop still shows what it would have played.
    EXPECT_TRUE(desktop.PlayPreset(HapticPreset::LightImpact));
    EXPECT_TRUE(phone.PlayPreset(HapticPreset::LightImpact));
    EXPECT_TRUE(desktop.PlayPreset(HapticPreset::LightImpact));
    // The notice and first play come from desktop, the next line from phone, the last from desktop
    // again. The phone gives no notice and desktop does not repeat its own.
    EXPECT_THAT(LoggedLines(ctx, eng::LogLevel::Debug),
                ElementsAre("haptics: not felt: this device has no haptics", "haptics: LightImpact",
                            "haptics: LightImpact", "haptics: LightImpact"));
}

} // namespace
} // namespace sdk::test
