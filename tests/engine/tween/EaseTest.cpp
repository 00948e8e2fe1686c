/*
 * Checks the easing curves and their names. One table compares single points of the curves with
 * values from formulas kept in this file, and loops over the whole enum then check the exact ends
 * and the clamping that a sampled table would miss. A second table feeds spellings to the parser,
 * both those it must accept and those it must refuse, and a last loop ties the printed names back
 * to the parser. The tests share no state, so they can run in any order.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using namespace eng;

namespace {

// Penner's closed forms, written out here independently of the library's source.
constexpr float kBack = 1.70158f;
// Four parabolas with the same steepness, each shifted along t and lifted so that they meet at 1.
// At t = 0.5 the second one applies: 0.5 - 1.5/2.75 is about -0.04545, its square times 7.5625 is
// 0.015625, and adding 0.75 gives 0.765625.
float OutBounceRef(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5f / d) * (t - 1.5f / d) + 0.75f;
    if (t < 2.5f / d) return n * (t - 2.25f / d) * (t - 2.25f / d) + 0.9375f;
    return n * (t - 2.625f / d) * (t - 2.625f / d) + 0.984375f;
}
// A sine of period 0.3 under an envelope that doubles every 0.1 of t. At t = 0.5 the envelope is
// 2^-5 and the sine 0.5, so the result is -0.015625, a small dip below the start.
float InElasticRef(float t) {
    const float p = 0.3f;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
}
// The mirror image of InElasticRef, 1 - In(1 - t). At t = 0.1 the envelope is 0.5 and the sine
// 0.5, which gives 1.25, while at t = 0.5 it has calmed to 1.015625.
float OutElasticRef(float t) {
    const float p = 0.3f;
    return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}

// One sample of a curve: the progress t that goes in and the eased value that must come out.
struct EaseRow {
    Ease ease;
    float t;
    float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseRow> {};

// The tolerance leaves room for float rounding, since the library may order its arithmetic
// differently from the formulas here.
TEST_P(EaseTable, MatchesClosedForm) {
    const EaseRow& row = GetParam();
    EXPECT_NEAR(EvaluateEase(row.ease, row.t), row.expected, 1e-4f)
        << EaseName(row.ease) << " at t = " << row.t;
}

// The InOut rows follow from the one-sided curves at half size: InOutQuad at 0.25 is InQuad(0.5) /
// 2 = 0.125, and InOutBounce at 0.75 is 0.5 + 0.765625 / 2, about 0.883. OutQuad also has a row at
// 0.1, where 1 - 0.9 * 0.9 = 0.19.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    ::testing::Values(EaseRow{Ease::Linear, 0.25f, 0.25f}, EaseRow{Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
                      EaseRow{Ease::OutSine, 0.5f, std::sin(kPi / 4)},
                      EaseRow{Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
                      EaseRow{Ease::InQuad, 0.5f, 0.25f}, EaseRow{Ease::OutQuad, 0.5f, 0.75f},
                      EaseRow{Ease::OutQuad, 0.1f, 0.19f}, EaseRow{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseRow{Ease::InOutQuad, 0.75f, 0.875f}, EaseRow{Ease::InCubic, 0.5f, 0.125f},
                      EaseRow{Ease::OutCubic, 0.5f, 0.875f},
                      EaseRow{Ease::InOutCubic, 0.25f, 4 * 0.25f * 0.25f * 0.25f},
                      EaseRow{Ease::InQuart, 0.5f, 0.0625f}, EaseRow{Ease::OutQuart, 0.5f, 0.9375f},
                      EaseRow{Ease::InOutQuart, 0.75f, 1 - 8 * std::pow(0.25f, 4.0f)},
                      EaseRow{Ease::InQuint, 0.5f, 0.03125f}, EaseRow{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseRow{Ease::InOutQuint, 0.25f, 16 * std::pow(0.25f, 5.0f)},
                      EaseRow{Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
                      EaseRow{Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
                      EaseRow{Ease::InOutExpo, 0.25f, std::pow(2.0f, -5.0f) / 2},
                      EaseRow{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
                      EaseRow{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
                      EaseRow{Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
                      EaseRow{Ease::InBack, 0.5f, 0.25f * ((kBack + 1) * 0.5f - kBack)},
                      EaseRow{Ease::OutBack, 0.5f, 1 + 0.25f * ((kBack + 1) * -0.5f + kBack)},
                      EaseRow{Ease::InElastic, 0.5f, InElasticRef(0.5f)},
                      EaseRow{Ease::OutElastic, 0.5f, OutElasticRef(0.5f)},
                      EaseRow{Ease::OutElastic, 0.1f, OutElasticRef(0.1f)},
                      EaseRow{Ease::OutBounce, 0.2f, OutBounceRef(0.2f)},
                      EaseRow{Ease::OutBounce, 0.5f, OutBounceRef(0.5f)},
                      EaseRow{Ease::OutBounce, 0.9f, OutBounceRef(0.9f)},
                      EaseRow{Ease::InBounce, 0.5f, 1 - OutBounceRef(0.5f)},
                      EaseRow{Ease::InOutBounce, 0.25f, (1 - OutBounceRef(0.5f)) / 2},
                      EaseRow{Ease::InOutBounce, 0.75f, 0.5f + OutBounceRef(0.5f) / 2}));

// A tween must land exactly on its ends whatever the curve (expo's raw formula misses them by 2^-10).
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Casting the index relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
    // The comparisons are exact on purpose, because a near miss would leave a finished tween just
    // off its target.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f) << EaseName(e);
        // Progress outside 0..1 must hold the end value, including for curves that overshoot in
        // between.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f) << EaseName(e);
    }
}

// Only the input is clamped, not the result. InBack at 0.3 is 0.09 * (2.70158 * 0.3 - 1.70158),
// about -0.08, and OutBack at 0.7 mirrors it at about 1.08.
TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}

// A spelling and the curve it must give, where nullopt means that the parser has to refuse it.
struct NameRow {
    const char* text;
    std::optional<Ease> expected;
};

class EaseNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(EaseNames, Parse) {
    const NameRow& row = GetParam();
    EXPECT_EQ(ParseEase(row.text), row.expected) << '"' << row.text << '"';
}

// The direction may stand before or after the curve name, and case, separators, a leading "ease"
// and some long forms make no difference. A direction or a curve name alone is refused, as are
// leftover characters ("OutQuad2"), unknown curves and a direction split around the name
// ("in-sine-out").
INSTANTIATE_TEST_SUITE_P(
    Forms, EaseNames,
    ::testing::Values(NameRow{"Linear", Ease::Linear}, NameRow{"linear", Ease::Linear},
                      NameRow{"InSine", Ease::InSine}, NameRow{"OutSine", Ease::OutSine},
                      NameRow{"InOutSine", Ease::InOutSine}, NameRow{"outSine", Ease::OutSine},
                      NameRow{"sine-out", Ease::OutSine}, NameRow{"SineOut", Ease::OutSine},
                      NameRow{"sine-in-out", Ease::InOutSine}, NameRow{"in-out-sine", Ease::InOutSine},
                      NameRow{"OutQuad", Ease::OutQuad}, NameRow{"quad-in", Ease::InQuad},
                      NameRow{"easeInOutBounce", Ease::InOutBounce}, NameRow{"OUT_BACK", Ease::OutBack},
                      NameRow{"Quadratic Out", Ease::OutQuad}, NameRow{"InExponential", Ease::InExpo},
                      NameRow{"InOutElastic", Ease::InOutElastic}, NameRow{"circ-out", Ease::OutCirc},
                      NameRow{"", std::nullopt}, NameRow{"Sine", std::nullopt}, NameRow{"Out", std::nullopt},
                      NameRow{"Outside", std::nullopt}, NameRow{"InOutWobble", std::nullopt},
                      NameRow{"in-sine-out", std::nullopt}, NameRow{"OutQuad2", std::nullopt},
                      NameRow{"ease", std::nullopt}));

TEST(Ease, EveryNameParsesBackToItsCurve) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
        EXPECT_EQ(ParseEase(std::string(EaseName(e)) + ""), e);
    }
    // Pins one exact spelling, since the loop above would pass with any form that the parser
    // accepts.
    EXPECT_EQ(EaseName(Ease::InOutQuint), "InOutQuint");
}

} // namespace
