/*
 * Switches the preview's objects on and off through one helper that tolerates missing references.
 */
#include "src/persistence/PlayerShopPreviewPlatform.h"

namespace Halvio {

namespace {
void SetActive(const eng::Ref<eng::Object>& object, bool active) {
    // A reference that yields null is skipped, so the remaining switches of the same operation
    // still happen.
    if (eng::Object* o = object.Get()) o->SetActive(active);
}
} // namespace

void PlayerShopPreviewPlatform::DisableCamera() {
    SetActive(cam, false);
}

void PlayerShopPreviewPlatform::EnableForShop() {
    SetActive(cam, true);
    SetActive(wrapperShop, true);
    SetActive(wrapperLevelCompleted, false);
}

void PlayerShopPreviewPlatform::EnableForLevelCompleted() {
    SetActive(cam, true);
    SetActive(wrapperShop, false);
    SetActive(wrapperLevelCompleted, true);
}

// Leaves camera and stages alone, so it combines with either EnableFor call.
void PlayerShopPreviewPlatform::EnablePlate() {
    SetActive(plate, true);
    SetActive(magnet, false);
}

} // namespace Halvio
