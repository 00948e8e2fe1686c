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

void CameraFollow::LateUpdate() {
    eng::Transform& t = GetTransform();
    eng::Vec3 was = t.Position();
    eng::Vec3 p = FollowPosition();
    if (freezeX) p.x = was.x;
    if (freezeY) p.y = was.y;
    if (freezeZ) p.z = was.z;
    t.SetPosition(p);
}

} // namespace Halvio
