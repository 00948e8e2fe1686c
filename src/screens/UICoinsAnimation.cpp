/*
 * Builds one tween sequence per burst, with four tweens for each coin placed at absolute times, so
 * the coins overlap instead of queueing.
 */
#include "src/screens/UICoinsAnimation.h"

#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Halvio {

int UICoinsAnimation::Animate(eng::Transform& target, int amount) {
    const int n = std::min(static_cast<int>(coins.size()), amount);
    auto& tweens = eng::tween::Manager();
    eng::SequenceHandle sequence = tweens.Sequence().SetLink(GetObject().SelfRef());
    if (n <= 0) return 0;
    const eng::Vec3 destination = target.Position();
    eng::Random& random = Ctx().GetRandom();
    int flying = 0;
    for (int i = 0; i < n; ++i) {
        eng::Image* coin = coins[static_cast<size_t>(i)].Get();
        // An empty slot is not counted in the result, but it keeps its place in the stagger.
        if (!coin) continue;
        ++flying;
        coin->GetObject().SetActive(true);
        eng::Transform& t = coin->GetTransform();
        const eng::Vec2 u = random.InsideUnitCircle();
        const float fi = static_cast<float>(i);
        sequence.Insert(fi * kBurstStagger, tweens.LocalMove(t, {kSpread * u.x, kSpread * u.y, 0.0f}, 0.2f));
        sequence.Insert(fi * kBurstStagger, tweens.Scale(t, 0.7f, 0.1f));
        sequence.Insert(kFlyStart + fi * kFlyStagger, tweens.Move(t, destination, kFlySeconds));
        // The shrink begins as the coin lands: coin 2 leaves at 0.87 s, arrives 0.5 s later at
        // 1.37 s and starts to vanish at 1.3 + 0.07 s.
        sequence.Insert(kVanishStart + fi * kFlyStagger, tweens.Scale(t, 0.0f, 0.2f));
    }
    return flying;
}

} // namespace Halvio
