/*
 * Hands the finish area's references to a finish line field by field, writing only where the line
 * has none, so what a level places itself wins over the shared furniture.
 */
#include "src/finish/FinishArea.h"

#include "src/finish/FinishLine.h"

namespace Halvio {

namespace {
template <class R> void Take(R& into, const R& from) {
    if (!into) into = from;
}
} // namespace

void FinishArea::FillIn(FinishLine& line) const {
    Take(line.basketsTargetTransform, basketsTargetTransform);
    Take(line.cameraTargetGrind, cameraTargetGrind);
    Take(line.dustSpawnPoint, dustSpawnPoint);
    Take(line.dustSpawnPointPrespawn, dustSpawnPointPrespawn);
    Take(line.builderCameraFollowTarget, builderCameraFollowTarget);
    Take(line.bowlsTargetPos, bowlsTargetPos);
    Take(line.bowlsMiddlePos, bowlsMiddlePos);
    Take(line.bowlsMiddlePos2, bowlsMiddlePos2);
    Take(line.bowlsWrapper, bowlsWrapper);
    Take(line.cannonBulletSpawnPos, cannonBulletSpawnPos);
    Take(line.cannonRotationWrapperSides, cannonRotationWrapperSides);
    Take(line.cannonRotationWrapperUp, cannonRotationWrapperUp);
    Take(line.platform, platform);
    Take(line.diamond, diamond);
    Take(line.castleTargetPos, castleTargetPos);
    // For a list, empty stands for unset. A line that names even one collider keeps its own list
    // whole; the two lists are not merged.
    if (line.grinderCollidersToDisable.empty()) line.grinderCollidersToDisable = grinderCollidersToDisable;
    Take(line.bowlProgressSlider, bowlProgressSlider);
    Take(line.bowlProgressText, bowlProgressText);
}

} // namespace Halvio
