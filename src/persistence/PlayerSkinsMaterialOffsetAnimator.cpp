/*
 * Adds one shared step per frame to each set material's current offset, so scrolling continues
 * from wherever that offset stands.
 */
#include "src/persistence/PlayerSkinsMaterialOffsetAnimator.h"

#include "engine/core/Context.h"

namespace Halvio {

void PlayerSkinsMaterialOffsetAnimator::Update() {
    const eng::Vec2 step = speed * Ctx().GetTime().DeltaTime();
    for (const eng::MaterialPtr* m : {&materialPlate, &materialMagnet})
        if (*m) (*m)->SetTextureOffset("_BaseMap", (*m)->GetTextureOffset("_BaseMap") + step);
}

} // namespace Halvio
