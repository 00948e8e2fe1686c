// Engine component types that content files name, for test worlds built before every engine
// module registers its own: each is registered here only when the registry does not know it yet,
// under the engine's own name and with no fields, so a test's JSON can place rigid bodies,
// colliders, renderers, cameras and lights with their defaults (tests set the rest in code).
// Once a module registers its types this adds nothing.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

#include <string>

namespace Halvio::testing {

namespace detail {
template <class T>
void RegisterIfMissing(eng::ComponentRegistry& reg, const std::string& name) {
    if (!reg.Find<T>() && !reg.Find(name)) reg.Register<T>(name);
}
} // namespace detail

inline void RegisterEngineTypesForTests(eng::ComponentRegistry& reg) {
    using detail::RegisterIfMissing;
    RegisterIfMissing<eng::Rigidbody>(reg, "Rigidbody");
    RegisterIfMissing<eng::BoxCollider>(reg, "BoxCollider");
    RegisterIfMissing<eng::SphereCollider>(reg, "SphereCollider");
    RegisterIfMissing<eng::MeshRenderer>(reg, "MeshRenderer");
    RegisterIfMissing<eng::Light>(reg, "Light");
    RegisterIfMissing<eng::ParticleSystem>(reg, "ParticleSystem");
    if (!reg.Find<eng::Camera>() && !reg.Find("Camera"))
        reg.Register<eng::Camera>("Camera").Field("fieldOfView", &eng::Camera::fieldOfView);
}

} // namespace Halvio::testing
