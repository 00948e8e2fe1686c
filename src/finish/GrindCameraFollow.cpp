/*
 * Moves the component's own transform towards a followed one, and leaves it where it is while
 * Target resolves to nothing.
 */
#include "src/finish/GrindCameraFollow.h"

#include <algorithm>

namespace Halvio {

void GrindCameraFollow::LerpImmediately() {
    if (eng::Transform* target = Target.Get()) GetTransform().SetPosition(target->Position() + Offset);
}

void GrindCameraFollow::LateUpdate() {
    eng::Transform* target = Target.Get();
    if (!target) return;
    const eng::Vec3 current = GetTransform().Position();
    const eng::Vec3 desired = target->Position() + Offset;
    // The clamp prevents overshoot; at 0.02 a gap of 10 shrinks to 9.8, then to 9.604.
    GetTransform().SetPosition(current + (desired - current) * std::clamp(smoothSpeed, 0.0f, 1.0f));
}

} // namespace Halvio
