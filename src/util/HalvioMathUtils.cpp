#include "src/util/HalvioMathUtils.h"

#include "engine/core/Context.h"
#include "src/util/NavigationSurface.h"

#include <cmath>
#include <stdexcept>

namespace Halvio {

namespace {

// "#,0": the invariant culture's grouping. The magnitude goes through uint64 so that INT64_MIN
// keeps its digits instead of overflowing on negation.
std::string Grouped(std::int64_t n) {
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (n < 0) out.push_back('-');
    std::size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

} // namespace

// [SECTION] Numbers as text
std::string HalvioMathUtils::FormatNumber(int num) {
    return FormatNumber(static_cast<std::int64_t>(num));
}

std::string HalvioMathUtils::FormatNumber(std::int64_t num) {
    if (num > 99999999) return Grouped(num / 1000000) + "M";
    if (num >= 10000000) return std::to_string(num / 1000000) + "M";
    if (num >= 100000) return Grouped(num / 1000) + "K";
    if (num >= 10000) return std::to_string(num / 1000) + "K";
    return Grouped(num);
}

const std::array<std::string, 1000>& HalvioMathUtils::STRING_NUMBERS() {
    static const std::array<std::string, 1000> table = [] {
        std::array<std::string, 1000> t;
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::to_string(i);
        return t;
    }();
    return table;
}

std::string HalvioMathUtils::GetStringNumber(int i) {
    if (i >= 0 && i < static_cast<int>(STRING_NUMBERS().size()))
        return STRING_NUMBERS()[static_cast<std::size_t>(i)];
    return std::to_string(i);
}

std::string HalvioMathUtils::ToRoman(int number) {
    if (number < 0 || number >= 4000) throw std::out_of_range("insert value betwheen 1 and 3999");
    struct Numeral {
        int value;
        const char* text;
    };
    static constexpr Numeral kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                            {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                            {5, "V"},    {4, "IV"},   {1, "I"}};
    std::string out;
    for (const Numeral& n : kNumerals)
        while (number >= n.value) {
            out += n.text;
            number -= n.value;
        }
    return out;
}

double HalvioMathUtils::DateTimeToUnixTimestamp(const eng::DateTime& dateTime) {
    const std::int64_t wallClockMillis =
        dateTime.UnixMillis() + static_cast<std::int64_t>(dateTime.OffsetMinutes()) * 60000;
    return static_cast<double>(wallClockMillis) / 1000.0;
}

// [SECTION] Ranges and angles
float HalvioMathUtils::Map(float x, float in_min, float in_max, float out_min, float out_max) {
    // Sizes and pitches come out of this; a NaN there spreads through every later frame.
    if (in_max == in_min) return out_min;
    return (x - in_min) * (out_max - out_min) / (in_max - in_min) + out_min;
}

eng::Vec2 HalvioMathUtils::PosAtCircle(eng::Vec2 center, float radius, float angle) {
    const float radians = angle * (eng::kPi / 180.0f);
    return {center.x + std::cos(radians) * radius, center.y + std::sin(radians) * radius};
}

float HalvioMathUtils::ClampAngle(float angle, float min, float max) {
    if (angle >= min && angle <= max) return angle;
    // The equivalent nearest to the range: the first turn at or above min when below it, the last
    // turn at or below max when above it. Double keeps the turns from rounding out of the range.
    const double a = angle;
    const double turns = angle < min ? std::ceil((min - a) / 360.0) : std::floor((max - a) / 360.0);
    const float shifted = static_cast<float>(a + 360.0 * turns);
    if (shifted >= min && shifted <= max) return shifted;
    const float toMin = std::fabs(eng::DeltaAngle(angle, min));
    const float toMax = std::fabs(eng::DeltaAngle(angle, max));
    return toMin < toMax ? min : max;
}

int HalvioMathUtils::Mod(int x, int m) {
    if (m == 0) throw std::invalid_argument("HalvioMathUtils::Mod: the modulus is 0");
    // In 64 bits (x rem m) + m cannot overflow and INT_MIN rem -1 is defined.
    const std::int64_t wide = static_cast<std::int64_t>(m);
    return static_cast<int>(((static_cast<std::int64_t>(x) % wide) + wide) % wide);
}

// [SECTION] Random
int HalvioMathUtils::RandomIndex(int min, int maxExclusive) {
    return eng::Context::Current().GetRandom().Range(min, maxExclusive);
}

eng::Vec3 HalvioMathUtils::RandomNavSphere(eng::Vec3 origin, float dist, int layermask) {
    eng::Context& ctx = eng::Context::Current();
    const eng::Vec3 randomPoint = origin + ctx.GetRandom().InsideUnitSphere() * dist;
    if (const NavigationSurface* surface = ctx.Find<NavigationSurface>())
        if (std::optional<eng::Vec3> hit = surface->SamplePosition(randomPoint, dist, layermask)) return *hit;
    return origin;
}

eng::Vec3 HalvioMathUtils::RandomWanderPoint(eng::Vec3 pos, float radius) {
    const eng::Vec3 u = eng::Context::Current().GetRandom().InsideUnitSphere();
    return pos + eng::Vec3(u.x * radius, 0.0f, u.z * radius);
}

} // namespace Halvio
