// The flash of a failing miss: the whole game slows to 0.6 and back over 0.4 s of game time while
// a full-screen white image flashes to 0.3 alpha and out, and the camera shakes once.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "src/persistence/SceneSingleton.h"

namespace eng {
class CanvasGroup;
}

namespace Halvio {

class CameraShake;

class FlashEffect : public SceneSingleton<FlashEffect> {
  public:
    eng::Ref<eng::CanvasGroup> cg;
    // The shaker asked for the jolt; the first CameraShake of the scene when empty.
    eng::Ref<CameraShake> cameraShake;

    void MineHit();

  protected:
    void OnDestroy() override;

  private:
    eng::SequenceHandle sequence_;
};

} // namespace Halvio
