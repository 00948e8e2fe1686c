/*
 * Keeps one snapshot of a camera's orthographic size and aspect in the engine context and derives
 * the visible world rectangle from it. Awake fills it through Measure. The readers look it up
 * again on each call, so a new Measure shows at once, but a later change to the camera does not
 * until then.
 */
#include "src/util/ScreenUtils.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"

namespace Halvio {
namespace {

// Size and aspect are copies taken at measuring time.
struct ScreenMeasure : eng::Subsystem {
    eng::Ref<eng::Camera> camera;
    float orthographicSize = 0;
    float aspect = 0;
};

const ScreenMeasure* Find() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    return ctx ? ctx->Find<ScreenMeasure>() : nullptr;
}

} // namespace

void ScreenUtils::Measure(eng::Camera* camera) {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    if (!ctx) return;
    ScreenMeasure* m = ctx->Find<ScreenMeasure>();
    // The first call adds the record and later ones overwrite it, so the last measured camera
    // wins.
    if (!m) m = &ctx->Add<ScreenMeasure>();
    m->camera = eng::Ref<eng::Camera>(camera);
    m->orthographicSize = camera ? camera->orthographicSize : 0.0f;
    m->aspect = camera ? camera->Aspect() : 0.0f;
}

void ScreenUtils::Awake() {
    Measure(eng::Camera::Main(Ctx()));
}

eng::Camera* ScreenUtils::MainCamera() {
    const ScreenMeasure* m = Find();
    return m ? m->camera.Get() : nullptr;
}

float ScreenUtils::orthographicSize() {
    const ScreenMeasure* m = Find();
    return m ? m->orthographicSize : 0.0f;
}

float ScreenUtils::aspect() {
    const ScreenMeasure* m = Find();
    return m ? m->aspect : 0.0f;
}

// The height cancels out: size 5 and aspect 0.5 give 10 × 0.5 / 10 = 0.5. The zero test keeps an
// unmeasured context from yielding 0 / 0, which is NaN.
float ScreenUtils::ASPECT_RATIO() {
    const float h = 2.0f * orthographicSize();
    return h == 0 ? 0.0f : h * aspect() / h;
}

ScreenArea ScreenUtils::Area() {
    const float h = 2.0f * orthographicSize();
    return {h * aspect(), h};
}

float ScreenUtils::ScreenWidth() {
    return Area().width;
}
float ScreenUtils::ScreenHeight() {
    return Area().height;
}
float ScreenUtils::PercentToX(float percent) const {
    return Area().PercentToX(percent);
}
float ScreenUtils::PercentToY(float percent) const {
    return Area().PercentToY(percent);
}
eng::Vec2 ScreenUtils::PercentToXY(float xPercent, float yPercent) const {
    return Area().PercentToXY(xPercent, yPercent);
}
float ScreenUtils::WidthToPercent(float width) const {
    return Area().WidthToPercent(width);
}
float ScreenUtils::HeightToPercent(float height) const {
    return Area().HeightToPercent(height);
}

} // namespace Halvio
