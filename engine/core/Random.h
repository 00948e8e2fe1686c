// A seeded random source. Every run and every test owns one through its Context; the same seed
// gives the same sequence on every platform (no std:: distributions, whose output is unspecified).
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    // Uniform in [0, 1].
    float Value();
    // Inclusive range [min, max] (order does not matter).
    float Range(float min, float max);
    // [min, max): max excluded; returns min when max <= min.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

  private:
    uint64_t s_[4];
};

} // namespace eng
