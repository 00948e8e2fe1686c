// The runner camera: rigidly tied to the plate's virtual runner point (PlayerRealPosition) plus
// an offset, placed after every per-frame update and again before each physics step that casts
// the finger through it (Follow), so that ray sees the runner point of that step however many
// steps a frame holds. No smoothing: the runner point itself moves evenly, so any lag here would
// only show as the plate drifting on screen.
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
    // Puts the camera at the follow position now, keeping its own coordinate on frozen axes.
    void Follow();

  protected:
    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace Halvio
