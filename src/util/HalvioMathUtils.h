// Small numeric helpers shared by the game: the short number format of coin counts, a linear range
// map (pitches, sizes, progress), Roman numerals, cached number texts, angles, modulo, shuffling
// and random points. Stateless but for one immutable table; random draws use the current engine
// context's seeded source, so they repeat for a given seed.
//
// Sections: [Numbers as text] [Ranges and angles] [Random]
#pragma once

#include "engine/core/DateTime.h"
#include "engine/math/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace Halvio {

class HalvioMathUtils {
  public:
    HalvioMathUtils() = delete;

    // [SECTION] Numbers as text
    // Short display form of a count, thousands grouped with ",":
    //   above 99,999,999 → millions grouped + "M" (1234567890 → "1,234M");
    //   10,000,000..99,999,999 → whole millions + "M" (12345678 → "12M");
    //   100,000..9,999,999 → thousands grouped + "K" (1234567 → "1,234K");
    //   10,000..99,999 → whole thousands + "K" (99999 → "99K");
    //   9,999 and below, negatives too → grouped (-1234 → "-1,234").
    // Quotients drop the remainder: counts are never rounded up.
    static std::string FormatNumber(int num);
    static std::string FormatNumber(std::int64_t num);

    // The decimal text of i; 0..999 come from a table built once.
    static std::string GetStringNumber(int i);

    // Roman numeral of 0..3999 (0 gives ""). Throws std::out_of_range with the message
    // "insert value betwheen 1 and 3999" for anything else.
    static std::string ToRoman(int number);

    // Seconds from 1970-01-01 00:00:00 to the date-time's own calendar fields, as if they were
    // UTC (the offset is ignored, not subtracted), with milliseconds as the fraction.
    static double DateTimeToUnixTimestamp(const eng::DateTime& dateTime);

    // [SECTION] Ranges and angles
    // (x - in_min) * (out_max - out_min) / (in_max - in_min) + out_min, not clamped.
    // A collapsed input range (in_min == in_max) gives out_min rather than an infinity or NaN.
    static float Map(float x, float in_min, float in_max, float out_min, float out_max);

    // The point at `angle` degrees (counter-clockwise from +x) on the circle of `radius` around center.
    static eng::Vec2 PosAtCircle(eng::Vec2 center, float radius, float angle);

    // Degrees limited to [min, max] with wrap-around: an angle that lies in the range after adding
    // or subtracting whole turns comes back as that equivalent (350 in [-30, 30] → -10); otherwise
    // the bound nearer by angular distance (max on a tie).
    static float ClampAngle(float angle, float min, float max);

    // The remainder of x / m carried into the sign of m: ((x rem m) + m) rem m, so Mod(-1, 5) == 4.
    // Exact for every int pair. Throws std::invalid_argument when m is 0.
    static int Mod(int x, int m);

    // [SECTION] Random
    // Shuffles any indexable sequence in place (vector, array, std::array): for each position i,
    // swaps it with a uniformly drawn position from i to the last.
    template <class List> static void Shuffle(List& list) {
        using std::swap;
        const int count = static_cast<int>(std::size(list));
        for (int i = 0; i < count; ++i) {
            int j = RandomIndex(i, count);
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // A random point within dist of origin (uniform in the ball), moved to the nearest walkable
    // position within dist on the areas of layermask, as the context's NavigationSurface reports it.
    // Without a surface, or when none of it is in reach, gives origin: a caller that stands on the
    // surface stays where it can walk.
    static eng::Vec3 RandomNavSphere(eng::Vec3 origin, float dist, int layermask);

    // pos + (u.x * radius, 0, u.z * radius) for u uniform inside the unit sphere.
    static eng::Vec3 RandomWanderPoint(eng::Vec3 pos, float radius);

  private:
    static const std::array<std::string, 1000>& STRING_NUMBERS();
    // [min, maxExclusive) from the current context's random source.
    static int RandomIndex(int min, int maxExclusive);
};

} // namespace Halvio
