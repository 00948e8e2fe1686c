/*
 * Starts one endless back-and-forth tween on the rectangle's anchored x.
 */
#include "src/util/animators/DragToMovePointMover.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Halvio {

void DragToMovePointMover::Start() {
    eng::RectTransform* rect = GetComponent<eng::RectTransform>();
    if (!rect) return;
    // A start of 120 swings to -120, while a start of 0 would not move.
    eng::tween::AnchorX(*rect, -rect->anchoredPosition.x, kSwingSeconds)
        .SetEase(eng::Ease::InOutQuad)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

} // namespace Halvio
