/*
 * Plays the flash as one stored sequence driving time scale and overlay alpha, so a new hit or the
 * component's destruction can cut it short, and then triggers the camera shake.
 */
#include "src/runner/FlashEffect.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "src/runner/CameraShake.h"

namespace Halvio {

namespace {
eng::TweenHandle TimeScaleTo(eng::Time& time, float end, float seconds) {
    return eng::tween::Manager().To([&time] { return time.TimeScale(); },
                                    [&time](float s) { time.SetTimeScale(s); }, end, seconds);
}
} // namespace

void FlashEffect::MineHit() {
    // Two live flashes would both write the time scale and alpha, so the earlier one ends first.
    sequence_.Kill();
    auto seq = eng::tween::Manager().Sequence();
    eng::Time& time = Ctx().GetTime();
    seq.Insert(0.0f, TimeScaleTo(time, 0.6f, 0.2f)).Insert(0.2f, TimeScaleTo(time, 1.0f, 0.2f));
    if (eng::CanvasGroup* group = cg.Get()) {
        // The overlay may be destroyed mid-flash, so the tween callbacks hold a Ref and test it on
        // every call.
        eng::Ref<eng::CanvasGroup> ref(group);
        auto alphaTo = [ref](float end) {
            return eng::tween::Manager()
                .To([ref] { return ref ? ref->alpha : 0.0f; },
                    [ref](float a) {
                        if (ref) ref->alpha = a;
                    },
                    end, 0.2f)
                .SetLink(eng::Ref<eng::Component>(ref.Get()));
        };
        seq.Insert(0.0f, alphaTo(0.3f)).Insert(0.2f, alphaTo(0.0f));
    }
    sequence_ = seq;

    CameraShake* shake = cameraShake.Get();
    if (!shake) {
        // The shaker found here is not stored, so an empty cameraShake means a search on each hit.
        auto all = GetObject().GetWorld().FindObjectsOfType<CameraShake>();
        shake = all.empty() ? nullptr : all.front();
    }
    if (shake) shake->ShakeOnce(5.0f, 5.0f, 0.5f, 0.5f);
}

void FlashEffect::OnDestroy() {
    // A flash cut short must not leave the whole game in slow motion.
    if (sequence_.IsActive()) {
        sequence_.Kill();
        Ctx().GetTime().SetTimeScale(1.0f);
    }
}

} // namespace Halvio
