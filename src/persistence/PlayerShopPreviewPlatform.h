// The 3D preview of the plate shown by the skin shop and the level-completed dialog: two stages
// (wrappers), the preview models and the camera that renders them. The camera is named by its
// scene object, which is switched on and off.
//
//   operation                 cam   wrapperShop   wrapperLevelCompleted   plate   magnet
//   DisableCamera()           off       -                  -                -       -
//   EnableForShop()           on        on                 off              -       -
//   EnableForLevelCompleted() on        off                on               -       -
//   EnablePlate()             -         -                  -                on      off
#pragma once

#include "engine/core/Object.h"
#include "src/persistence/SceneSingleton.h"

namespace Halvio {

class PlayerShopPreviewPlatform : public SceneSingleton<PlayerShopPreviewPlatform> {
  public:
    eng::Ref<eng::Object> plate;
    eng::Ref<eng::Object> magnet;
    eng::Ref<eng::Object> wrapperShop;
    eng::Ref<eng::Object> wrapperLevelCompleted;
    eng::Ref<eng::Object> cam;

    void DisableCamera();
    void EnableForShop();
    void EnableForLevelCompleted();
    void EnablePlate();
};

} // namespace Halvio
