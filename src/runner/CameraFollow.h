// The runner camera: rigidly tied to the plate's virtual runner point (PlayerRealPosition) plus
// an offset, placed after every per-frame update. No smoothing: the runner point itself moves
// evenly, so any lag here would only show as the plate drifting on screen.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class PlayerController;

class CameraFollow : public eng::Component {
  public:
    eng::Ref<PlayerController> Target;
    eng::Vec3 Offset{};
    eng::Vec3 extraOffset{};
    float ExtraOffsetMultiplier = 1.0f;
    // Axes on which the camera keeps its own coordinate while following.
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;

    // Puts the camera at the follow position at once, ignoring the freezes (level reset).
    void LerpImmediately();
    // Target.PlayerRealPosition + Offset + extraOffset × ExtraOffsetMultiplier.
    eng::Vec3 FollowPosition() const;

  protected:
    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace Halvio
