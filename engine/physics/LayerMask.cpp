/*
 * Answers layer lookups from the current settings, found afresh on each call.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
const PhysicsSettings& CurrentSettings() {
    // Static, so the returned reference stays valid when no context or world exists.
    static const PhysicsSettings kDefaults;
    Context* ctx = Context::CurrentOrNull();
    PhysicsWorld* world = ctx ? ctx->Find<PhysicsWorld>() : nullptr;
    return world ? world->Settings() : kDefaults;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return CurrentSettings().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return CurrentSettings().LayerName(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const PhysicsSettings& s = CurrentSettings();
    uint32_t mask = 0;
    // Layers 0 and 3 give 1 | 8 = 9; the -1 of an unknown name must not reach the shift, where a
    // negative count is undefined.
    for (std::string_view n : names)
        if (int layer = s.NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

} // namespace eng
