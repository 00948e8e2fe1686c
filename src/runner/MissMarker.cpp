/*
 * Creates a flat splash object and animates it until it destroys itself. Pop builds the object and
 * applies its opening look; Update then advances the age and calls Apply. Width and colour are
 * derived afresh from the age each time, not accumulated.
 */
#include "src/runner/MissMarker.h"

#include "engine/core/Context.h"
#include "engine/core/Material.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <algorithm>

namespace Halvio {

MissMarker& MissMarker::Pop(eng::World& world, eng::Vec3 at, float ballDiameter) {
    eng::Object& o = world.CreateObject("MissMarker");
    o.GetTransform().SetPosition({at.x, std::max(at.y, kLowestY), at.z});
    // Its own material: each splash fades on its own clock.
    auto material = std::make_shared<eng::Material>("MissMarker", "Transparent");
    material->SetColor(kColor);
    auto& r = o.AddComponent<eng::MeshRenderer>(eng::Primitives::Cylinder(0.5f, 1.0f, 32), material);
    r.castShadows = false;
    r.receiveShadows = false;
    MissMarker& marker = o.AddComponent<MissMarker>();
    // The floor keeps a zero or negative diameter from leaving the splash without width.
    marker.ballDiameter_ = std::max(ballDiameter, 0.1f);
    marker.material_ = std::move(material);
    // Sets the opening width now, so the splash is not drawn unscaled before its first Update.
    marker.Apply();
    return marker;
}

float MissMarker::Opacity() const {
    if (age_ >= kSeconds) return 0.0f;
    // Full while it opens, then fading out to nothing.
    if (age_ <= kOpenSeconds) return 1.0f;
    // At age 0.6 this gives 1 - 0.4 / 0.8 = 0.5.
    return 1.0f - (age_ - kOpenSeconds) / (kSeconds - kOpenSeconds);
}

void MissMarker::Update() {
    age_ += Ctx().GetTime().UnscaledDeltaTime();
    if (age_ >= kSeconds) {
        GetObject().GetWorld().Destroy(GetObject());
        return;
    }
    Apply();
}

void MissMarker::Apply() {
    const float open = std::min(age_ / kOpenSeconds, 1.0f);
    // Opens fast, then slows: at age 0.1, open is 0.5, eased is 0.75 and the width is 1.2 + 1.6 *
    // 0.75 = 2.4 ball diameters.
    const float eased = 1.0f - (1.0f - open) * (1.0f - open);
    const float width = ballDiameter_ * (kStartWidth + (kOpenWidth - kStartWidth) * eased);
    GetTransform().SetLocalScale({width, 0.04f, width});
    eng::Color c = kColor;
    c.a *= Opacity();
    if (material_) material_->SetColor(c);
}

} // namespace Halvio
