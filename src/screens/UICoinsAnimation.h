// A burst of coins that fly to a target, for coins paid out (the level-completed dialog's reward
// flying to the HUD's coin counter). The coin images are children of the animation element, set
// in its template; Animate uses as many of them as the amount asks for, at most all of them.
//
// One burst, coin i of n:
//   at i × 0.024 s       flies out to a random point within 300 px of the centre in 0.2 s, and
//                        shrinks to 0.7 in 0.1 s;
//   at 0.8 + i × 0.035 s flies to where the target was at the call, in 0.5 s;
//   at 1.3 + i × 0.035 s shrinks to nothing in 0.2 s (and stays, active, at scale 0).
#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Image;
}

namespace Halvio {

class UICoinsAnimation : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Image>> coins;

    static constexpr float kSpread = 300.0f; // px from the animation's centre
    static constexpr float kBurstStagger = 0.024f;
    static constexpr float kFlyStart = 0.8f;
    static constexpr float kFlyStagger = 0.035f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kVanishStart = 1.3f;

    // Returns how many coins fly: min(number of coin images, amount), 0 for amount ≤ 0.
    int Animate(eng::Transform& target, int amount);
};

} // namespace Halvio
