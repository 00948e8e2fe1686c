#include "src/util/animators/FloatingWarpAnimation.h"

#include "engine/tween/Tween.h"
#include "src/persistence/Const.h"

namespace Halvio {

void FloatingWarpAnimation::Start() {
    auto& tweens = eng::tween::Manager();
    eng::Transform& t = GetTransform();
    const auto& curves = Constants::Const::Curves();
    // Copied once here, so a registry reloaded under the running tween cannot pull its curve away.
    tweens.ScaleX(t, 1.0f, timeX)
        .SetRelative()
        .SetEase([warpX = curves.warpX](float p) { return warpX.Evaluate(p); })
        .SetLoops(-1, eng::LoopType::Restart);
    tweens.ScaleY(t, 1.0f, timeY)
        .SetRelative()
        .SetEase([warpY = curves.warpY](float p) { return warpY.Evaluate(p); })
        .SetLoops(-1, eng::LoopType::Restart);
}

} // namespace Halvio
