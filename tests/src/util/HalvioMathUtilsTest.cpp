/*
 * Pins the results of the number, range, angle and random helpers in HalvioMathUtils, mostly by
 * walking tables of inputs and expected values. The random helpers take no generator or context
 * argument: they work through the eng::Context alive at the time, so each of their tests creates
 * one first. A fixed seed repeats the same draws, which keeps the statistical checks from varying
 * between runs. FakeSurface answers for the navigation surface and is found through that same
 * context.
 */
#include "src/util/HalvioMathUtils.h"

#include "engine/core/Context.h"
#include "src/util/NavigationSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Halvio {
namespace {

using M = HalvioMathUtils;

// [Numbers as text]
TEST(HalvioMathUtils, FormatNumberShortensAtTheBandEdges) {
    struct Row {
        std::int64_t num;
        const char* text;
    };
    // Up to 9,999 a value is written in full, from 10,000 in thousands and from 10,000,000 in
    // millions, with the remainder cut off: 1,234,567 / 1000 gives 1234, hence "1,234K". Negative
    // values keep all their digits whatever their size.
    const Row rows[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {9999, "9,999"},
        {10000, "10K"},
        {12345, "12K"},
        {99999, "99K"}, // never rounded up to 100K
        {100000, "100K"},
        {123456, "123K"},
        {1234567, "1,234K"},
        {9999999, "9,999K"},
        {10000000, "10M"},
        {12345678, "12M"},
        {99999999, "99M"},
        {100000000, "100M"},
        {123456789, "123M"},
        {1234567890, "1,234M"},
        {-1, "-1"},
        {-1234, "-1,234"},
        {-999999, "-999,999"},
        {INT_MIN, "-2,147,483,648"},
        {INT_MAX, "2,147M"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(M::FormatNumber(r.num), r.text) << r.num;
        // Every row has to fit in an int, as INT_MIN and INT_MAX still do, or this cast would
        // change the value under test.
        EXPECT_EQ(M::FormatNumber(static_cast<int>(r.num)), r.text) << "int " << r.num;
    }
    EXPECT_EQ(M::FormatNumber(std::numeric_limits<std::int64_t>::max()), "9,223,372,036,854M");
    // The smallest 64-bit value has no positive counterpart, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(M::FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(HalvioMathUtils, GetStringNumberIsPlainDecimalInsideAndOutsideTheTable) {
    for (int i = -2; i <= 1001; ++i)
        EXPECT_EQ(M::GetStringNumber(i), std::to_string(i));
    EXPECT_EQ(M::GetStringNumber(999), "999");
    // No thousands separator here, unlike FormatNumber, which gives "1,000" for the same value.
    EXPECT_EQ(M::GetStringNumber(1000), "1000");
    EXPECT_EQ(M::GetStringNumber(INT_MAX), "2147483647");
    EXPECT_EQ(M::GetStringNumber(INT_MIN), "-2147483648");
}

TEST(HalvioMathUtils, ToRomanUsesSubtractivePairs) {
    // Zero is accepted and gives an empty text. 1994 splits into M + CM + XC + IV, and 3888 is the
    // longest result, with 15 letters.
    const std::pair<int, const char*> rows[] = {
        {0, ""},
        {1, "I"},
        {3, "III"},
        {4, "IV"},
        {5, "V"},
        {9, "IX"},
        {14, "XIV"},
        {40, "XL"},
        {49, "XLIX"},
        {90, "XC"},
        {400, "CD"},
        {900, "CM"},
        {1994, "MCMXCIV"},
        {2024, "MMXXIV"},
        {3888, "MMMDCCCLXXXVIII"},
        {3999, "MMMCMXCIX"},
    };
    for (const auto& [n, roman] : rows)
        EXPECT_EQ(M::ToRoman(n), roman) << n;
}

TEST(HalvioMathUtils, ToRomanRefusesValuesItCannotWrite) {
    for (int n : {4000, 4001, -1, INT_MIN, INT_MAX}) {
        try {
            M::ToRoman(n);
            ADD_FAILURE() << n << " did not throw";
        } catch (const std::out_of_range& e) {
            // The message is compared letter for letter, which is why a plain EXPECT_THROW is not
            // enough.
            EXPECT_STREQ(e.what(), "insert value betwheen 1 and 3999") << n;
        }
    }
}

TEST(HalvioMathUtils, DateTimeToUnixTimestampReadsTheWallClockAsIfUtc) {
    EXPECT_DOUBLE_EQ(M::DateTimeToUnixTimestamp(eng::DateTime::FromUnixMillis(0)), 0.0);
    EXPECT_DOUBLE_EQ(M::DateTimeToUnixTimestamp(eng::DateTime::FromUnixMillis(1500)), 1.5);
    EXPECT_DOUBLE_EQ(M::DateTimeToUnixTimestamp(eng::DateTime::FromUnixMillis(-1000)), -1.0);
    // 2024-02-29 12:00:00 UTC.
    EXPECT_DOUBLE_EQ(M::DateTimeToUnixTimestamp(eng::DateTime::FromUnixMillis(1709208000000)), 1709208000.0);
    // The same instant seen at UTC+2 reads 14:00 on the clock: two hours more.
    EXPECT_DOUBLE_EQ(M::DateTimeToUnixTimestamp(eng::DateTime::FromUnixMillis(1709208000000, 120)),
                     1709215200.0);
    // The offset is in minutes and is added to the instant: 0 - 300 * 60 = -18000.
    EXPECT_DOUBLE_EQ(M::DateTimeToUnixTimestamp(eng::DateTime::FromUnixMillis(0, -300)), -18000.0);
}

// [Ranges and angles]
TEST(HalvioMathUtils, MapIsLinearAndUnclamped) {
    struct Row {
        float x, inMin, inMax, outMin, outMax, expected;
    };
    // The result is outMin + (x - inMin) * (outMax - outMin) / (inMax - inMin). For 3 in [-1, 1]
    // to [-10, 10] that is -10 + 4 * 20 / 2 = 30, and a falling range needs no special case
    // because the signs carry through.
    const Row rows[] = {
        {0, 0, 100, 1, 2, 1.0f}, // diamond-hit pitch: no shots → 1
        {50, 0, 100, 1, 2, 1.5f},   {100, 0, 100, 1, 2, 2.0f}, {150, 0, 100, 1, 2, 2.5f}, // not clamped above
        {-50, 0, 100, 1, 2, 0.5f},                                                        // nor below
        {25, 0, 100, 10, 0, 7.5f},                         // falling output range
        {5, 10, 0, 0, 1, 0.5f},                            // falling input range
        {3, -1, 1, -10, 10, 30.0f}, {7, 3, 3, 4, 9, 4.0f}, // collapsed input range: out_min, not inf
        {3, 3, 3, 4, 9, 4.0f},                             // not NaN either
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(M::Map(r.x, r.inMin, r.inMax, r.outMin, r.outMax), r.expected)
            << r.x << " in [" << r.inMin << ", " << r.inMax << "] to [" << r.outMin << ", " << r.outMax
            << "]";
}

TEST(HalvioMathUtils, PosAtCircleTakesDegreesCounterClockwiseFromX) {
    struct Row {
        float angle;
        eng::Vec2 expected;
    };
    const eng::Vec2 center{1, 2};
    const Row rows[] = {{0, {3, 2}},   {90, {1, 4}},  {180, {-1, 2}},
                        {270, {1, 0}}, {-90, {1, 0}}, {45, {1 + std::sqrt(2.0f), 2 + std::sqrt(2.0f)}},
                        {360, {3, 2}}};
    for (const Row& r : rows) {
        // Degrees become radians in floating point, so the cosine of 90 degrees is not exactly
        // zero and the comparison needs a tolerance.
        eng::Vec2 p = M::PosAtCircle(center, 2.0f, r.angle);
        EXPECT_NEAR(p.x, r.expected.x, 1e-5f) << r.angle;
        EXPECT_NEAR(p.y, r.expected.y, 1e-5f) << r.angle;
    }
}

TEST(HalvioMathUtils, ClampAngleWrapsIntoTheRangeOrPicksTheNearerBound) {
    struct Row {
        float angle, min, max, expected;
    };
    // An equivalent angle some whole turns away that lies inside the range wins; a bound is chosen
    // only when there is none. The distance to a bound is measured around the circle: 100 is 70
    // from 30 and 130 from -30, so it becomes 30.
    const Row rows[] = {
        {10, -30, 30, 10},                          // inside: unchanged
        {-30, -30, 30, -30},                        // on a bound
        {350, -30, 30, -10},                        // a turn down lands inside
        {100, -30, 30, 30},                         // outside either way: nearer bound
        {-100, -30, 30, -30},  {200, -30, 30, -30}, // 200 is -160: 130 from -30, 170 from 30
        {-300, 10, 80, 60},                         // a turn up lands inside
        {400, 10, 80, 40},                          // a turn down, although min > 0
        {-350, -30, 30, 10},                        // a turn up, although min < 0 < max
        {350, 0, 90, 0},                            // 350 is 10 short of 0, 100 past 90
        {720 + 45, 0, 90, 45},                      // several turns
        {200, -90, -10, -90},                       // both bounds negative: 200 is -160
        {180, -90, 90, 90},                         // a tie goes to max
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(M::ClampAngle(r.angle, r.min, r.max), r.expected)
            << r.angle << " in [" << r.min << ", " << r.max << "]";
}

TEST(HalvioMathUtils, ModFollowsTheSignOfTheModulusWithoutOverflow) {
    struct Row {
        int x, m, expected;
    };
    // A remainder whose sign differs from the modulus is moved by one modulus: -6 rem 5 is -1, and
    // -1 + 5 = 4; 1 rem -5 is 1, and 1 - 5 = -4.
    const Row rows[] = {
        {-1, 5, 4},
        {7, 5, 2},
        {5, 5, 0},
        {0, 5, 0},
        {-5, 5, 0},
        {-6, 5, 4},
        {1, -5, -4},
        {-1, -5, -1},
        {INT_MIN, -1, 0},                    // INT_MIN % -1 overflows in 32 bits
        {INT_MAX - 1, INT_MAX, INT_MAX - 1}, // (x rem m) + m overflows in 32 bits
        {-1, INT_MAX, INT_MAX - 1},
        {INT_MIN, INT_MAX, INT_MAX - 1},
        {INT_MIN, INT_MIN, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(M::Mod(r.x, r.m), r.expected) << r.x << " mod " << r.m;
    // Integer division by zero is undefined in C++, so a zero modulus has to be caught before the
    // remainder is taken.
    EXPECT_THROW(M::Mod(3, 0), std::invalid_argument);
}

// [Random]
TEST(HalvioMathUtils, ShuffleIsAPermutationThatRepeatsForASeed) {
    auto shuffled = [](uint64_t seed) {
        // A new context for each call restarts the draws from the seed, so two calls with 7 can be
        // compared.
        eng::Context ctx(seed);
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        M::Shuffle(v);
        return v;
    };
    std::vector<int> a = shuffled(7);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(a, shuffled(7));
    EXPECT_NE(a, shuffled(8));

    eng::Context ctx;
    std::vector<int> empty;
    M::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::array<int, 1> one{5};
    M::Shuffle(one);
    EXPECT_EQ(one[0], 5);
}

// Drawing j from 0 (instead of from i) or from i + 1 biases the result; every order of three
// elements must come up about equally often.
TEST(HalvioMathUtils, ShuffleGivesEveryOrderTheSameChance) {
    eng::Context ctx(12345);
    std::map<std::vector<int>, int> counts;
    const int rounds = 60000;
    for (int n = 0; n < rounds; ++n) {
        std::vector<int> v{0, 1, 2};
        M::Shuffle(v);
        ++counts[v];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    // Its tolerance of 500 is over five standard deviations, yet less than half the smallest bias.
    ASSERT_EQ(counts.size(), 6u);
    // 10,000 expected each with a standard deviation near 91; the smallest bias of a wrong draw
    // range is 1,111.
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, rounds / 6, 500) << order[0] << order[1] << order[2];
}

TEST(HalvioMathUtils, RandomWanderPointStaysLevelAndWithinTheRadius) {
    eng::Context ctx(3);
    const eng::Vec3 pos{10, 4, -2};
    // The upper limit alone would also pass for a point that never leaves the centre or falls on
    // one side only; the farthest distance and the two flags rule that out.
    float farthest = 0;
    bool sawLeft = false, sawRight = false;
    for (int n = 0; n < 500; ++n) {
        eng::Vec3 p = M::RandomWanderPoint(pos, 5.0f);
        EXPECT_EQ(p.y, pos.y);
        float d = std::hypot(p.x - pos.x, p.z - pos.z);
        EXPECT_LE(d, 5.0f + 1e-4f);
        farthest = std::max(farthest, d);
        sawLeft |= p.x < pos.x;
        sawRight |= p.x > pos.x;
    }
    EXPECT_GT(farthest, 3.0f);
    EXPECT_TRUE(sawLeft && sawRight);
}

// Returns a preset answer and records what it was asked. The records are mutable because
// SamplePosition is const in the interface.
class FakeSurface : public NavigationSurface {
  public:
    std::optional<eng::Vec3> answer;
    mutable std::vector<eng::Vec3> points;
    mutable float lastDistance = -1;
    mutable int lastMask = -1;
    std::optional<eng::Vec3> SamplePosition(eng::Vec3 point, float maxDistance, int areaMask) const override {
        points.push_back(point);
        lastDistance = maxDistance;
        lastMask = areaMask;
        return answer;
    }
};

TEST(HalvioMathUtils, RandomNavSphereAsksTheSurfaceNearARandomPoint) {
    eng::Context ctx(9);
    const eng::Vec3 origin{1, 2, 3};
    // Registered under the interface type, which is how the helper looks it up; the context owns
    // it, so both references are valid only while ctx lives.
    auto& surface = ctx.Adopt<NavigationSurface>(std::make_unique<FakeSurface>());
    auto& fake = static_cast<FakeSurface&>(surface);
    fake.answer = eng::Vec3{7, 0, 7};

    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(M::RandomNavSphere(origin, 4.0f, 0b101), (eng::Vec3{7, 0, 7}));
    EXPECT_EQ(fake.lastDistance, 4.0f);
    EXPECT_EQ(fake.lastMask, 0b101);
    // Exactly one query per call. It is an ASSERT because front() and back() below need a vector
    // that is not empty.
    ASSERT_EQ(fake.points.size(), 100u);
    for (const eng::Vec3& p : fake.points)
        EXPECT_LE(eng::Distance(p, origin), 4.0f + 1e-4f);
    EXPECT_NE(fake.points.front(), fake.points.back());

    // When the surface finds no position the helper falls back to the origin, not to the random
    // point it drew.
    fake.answer.reset();
    EXPECT_EQ(M::RandomNavSphere(origin, 4.0f, -1), origin);
}

TEST(HalvioMathUtils, RandomNavSphereWithoutASurfaceStaysAtTheOrigin) {
    eng::Context ctx;
    EXPECT_EQ(M::RandomNavSphere({1, 2, 3}, 10.0f, -1), (eng::Vec3{1, 2, 3}));
}

} // namespace
} // namespace Halvio
