#include "src/runner/CameraFollow.h"

#include "src/runner/PlayerController.h"

namespace Halvio {

eng::Vec3 CameraFollow::FollowPosition() const {
    eng::Vec3 base = Target ? Target->PlayerRealPosition : eng::Vec3{};
    return base + Offset + extraOffset * ExtraOffsetMultiplier;
}

void CameraFollow::LerpImmediately() {
    GetTransform().SetPosition(FollowPosition());
}

void CameraFollow::Follow() {
    eng::Transform& t = GetTransform();
    const eng::Vec3 was = t.Position();
    eng::Vec3 p = FollowPosition();
    if (freezeX) p.x = was.x;
    if (freezeY) p.y = was.y;
    if (freezeZ) p.z = was.z;
    t.SetPosition(p);
}

void CameraFollow::LateUpdate() {
    Follow();
    eng::Transform& t = GetTransform();
    const eng::Vec3 p = t.Position();
    // The runner point advances in physics steps; the picture follows it as drawn, so the view
    // glides at the display's rate while rays from the camera still use the true point.
    eng::Vec3 drawn =
        (Target ? Target->DrawnRealPosition() : eng::Vec3{}) + Offset + extraOffset * ExtraOffsetMultiplier;
    if (freezeX) drawn.x = p.x;
    if (freezeY) drawn.y = p.y;
    if (freezeZ) drawn.z = p.z;
    if (drawn == p)
        t.ClearDrawnPose();
    else
        t.SetDrawnPose(drawn, t.Rotation());
}

void CameraFollow::OnDisable() {
    GetTransform().ClearDrawnPose();
}

} // namespace Halvio
