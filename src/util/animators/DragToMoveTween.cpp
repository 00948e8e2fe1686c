/*
 * Starts a single endless yoyo tween on the object's scale, leaving the tween manager to run it.
 */
#include "src/util/animators/DragToMoveTween.h"

#include "engine/tween/Tween.h"

namespace Halvio {

void DragToMoveTween::Start() {
    eng::tween::Manager()
        .Scale(GetTransform(), kPressedScale, kSeconds)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

} // namespace Halvio
