/*
 * Enabling a light registers it with the renderer and disabling unregisters it; without a
 * renderer, neither does anything.
 */
#include "engine/render/Light.h"

#include "engine/core/Context.h"
#include "engine/render/Renderer.h"

namespace eng {

void Light::OnEnable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Register(*this);
}

void Light::OnDisable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Unregister(*this);
}

} // namespace eng
