/*
 * Moves an object along a quadratic curve, one step a frame, with Bezier giving the point for each
 * step.
 */
#include "src/util/CurveUtils.h"

#include "engine/core/Context.h"
#include "engine/core/Time.h"

namespace Halvio {

eng::Vec3 CurveUtils::Bezier(eng::Vec3 start, eng::Vec3 control, eng::Vec3 target, float t) {
    const float a = 1.0f - t;
    return start * (a * a) + control * (2.0f * a * t) + target * (t * t);
}

eng::Routine CurveUtils::Curve(eng::TransformRef transform, eng::Vec3 cPoint, eng::Vec3 targetPos,
                               float duration, eng::AnimationCurve curve, bool worldSpace) {
    eng::Transform* t = transform.Get();
    if (!t) co_return;
    auto place = [worldSpace](eng::Transform& tr, eng::Vec3 p) {
        if (worldSpace)
            tr.SetPosition(p);
        else
            tr.SetLocalPosition(p);
    };
    const eng::Vec3 start = worldSpace ? t->Position() : t->LocalPosition();
    float elapsed = 0.0f;
    for (;;) {
        // Written as a negation so that a NaN duration also ends here, and the division below
        // never sees a duration of 0.
        if (!(elapsed < duration)) {
            place(*t, targetPos);
            co_return;
        }
        const float dt = t->GetObject().Ctx().GetTime().DeltaTime();
        // The last step lands exactly on duration: at 0.48 of 0.5 with dt 0.03, elapsed becomes
        // 0.5 and progress 1.
        elapsed = duration - elapsed <= dt ? duration : elapsed + dt;
        place(*t, Bezier(start, cPoint, targetPos, curve.Evaluate(elapsed / duration)));
        co_await eng::NextFrame{};
        // The object may be gone after the wait, so the pointer is fetched anew.
        if (!(t = transform.Get())) co_return;
    }
}

} // namespace Halvio
