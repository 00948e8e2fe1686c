/*
 * Scales speed by frame time, keeping the turn rate independent of frame rate.
 */
#include "src/persistence/PlayerShopRotator.h"

#include "engine/core/Context.h"

namespace Halvio {

void PlayerShopRotator::Update() {
    GetTransform().Rotate(speed * Ctx().GetTime().DeltaTime());
}

} // namespace Halvio
