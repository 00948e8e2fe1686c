/*
 * Starts a looping sweep between mirrored positions, so a glow placed at -200 runs to 200.
 */
#include "src/util/animators/MaskButtonGlow.h"

#include "engine/tween/Tween.h"

namespace Halvio {

void MaskButtonGlow::Start() {
    eng::Transform& t = GetTransform();
    leftX = t.LocalPosition().x;
    rightX = -leftX;
    eng::tween::Manager().LocalMoveX(t, rightX, kSweepSeconds).SetLoops(-1, eng::LoopType::Restart);
}

} // namespace Halvio
