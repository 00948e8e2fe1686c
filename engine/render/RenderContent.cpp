/*
 * Describes the render module to the content layer in two steps. The first call tells a
 * ComponentRegistry which text names stand for which enum values, fields and accessors, so that
 * content can fill in cameras, lights, mesh renderers and particle systems. The second gives
 * Assets two loaders: one turns a stock name into a freshly built mesh, the other turns a picture
 * name into a file path and then a texture. Both loaders report failure as an error value that
 * says what was asked for, and neither returns a null pointer as success.
 */
#include "engine/render/RenderContent.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Render.h"

#include <functional>
#include <map>

namespace eng {

// The quoted strings are the vocabulary of content files, and the member pointers beside them are
// the C++ side. A member can be renamed freely while its string stays; changing a string breaks
// content that uses it. Enums and the particle records are registered ahead of the components
// here.
void RegisterRenderComponents(ComponentRegistry& r) {
    r.RegisterEnum<CameraClear>("CameraClear", {{"Color", CameraClear::Color},
                                                {"DepthOnly", CameraClear::DepthOnly},
                                                {"Nothing", CameraClear::Nothing}});
    r.RegisterEnum<LightShadows>("LightShadows",
                                 {{"None", LightShadows::None}, {"Soft", LightShadows::Soft}});
    r.RegisterEnum<ParticleShape>("ParticleShape", {{"Sphere", ParticleShape::Sphere},
                                                    {"Hemisphere", ParticleShape::Hemisphere},
                                                    {"Cone", ParticleShape::Cone},
                                                    {"Box", ParticleShape::Box}});
    r.RegisterEnum<ParticleSpace>("ParticleSpace",
                                  {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    r.RegisterEnum<ParticleRenderMode>("ParticleRenderMode", {{"Billboard", ParticleRenderMode::Billboard},
                                                              {"Mesh", ParticleRenderMode::Mesh}});

    r.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("backgroundMaterial", &Camera::backgroundMaterial)
        .Field("depth", &Camera::depth);
    r.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
    // Mesh and material go through the accessors and not a member pointer, so loading content
    // takes the same path as code that calls SetMesh or SetSharedMaterial.
    r.Register<MeshRenderer>("MeshRenderer")
        .Property("mesh", &MeshRenderer::GetMesh, &MeshRenderer::SetMesh)
        .Property("material", &MeshRenderer::SharedMaterial, &MeshRenderer::SetSharedMaterial)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);

    // Range takes no field name: it is chained directly after the field it limits, so a new Field
    // must not be put between the two. Here count and cycles are each held to 0..10000.
    r.RegisterRecord<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Range(0, 10000)
        .Field("cycles", &ParticleBurst::cycles)
        .Range(0, 10000)
        .Field("interval", &ParticleBurst::interval);
    r.RegisterRecord<ParticleFloatKey>("ParticleFloatKey")
        .Field("time", &ParticleFloatKey::time)
        .Field("value", &ParticleFloatKey::value);
    r.RegisterRecord<ParticleColorKey>("ParticleColorKey")
        .Field("time", &ParticleColorKey::time)
        .Field("color", &ParticleColorKey::color);
    // Of these fields only maxParticles carries a Range, 0 to 100000.
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("lifetimeMin", &ParticleSystem::lifetimeMin)
        .Field("lifetimeMax", &ParticleSystem::lifetimeMax)
        .Field("speedMin", &ParticleSystem::speedMin)
        .Field("speedMax", &ParticleSystem::speedMax)
        .Field("sizeMin", &ParticleSystem::sizeMin)
        .Field("sizeMax", &ParticleSystem::sizeMax)
        .Field("rotationMin", &ParticleSystem::rotationMin)
        .Field("rotationMax", &ParticleSystem::rotationMax)
        .Field("angularSpeedMin", &ParticleSystem::angularSpeedMin)
        .Field("angularSpeedMax", &ParticleSystem::angularSpeedMax)
        .Field("startColorA", &ParticleSystem::startColorA)
        .Field("startColorB", &ParticleSystem::startColorB)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Range(0, 100000)
        .Field("space", &ParticleSystem::space)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("randomDirection", &ParticleSystem::randomDirection)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("colorOverLife", &ParticleSystem::colorOverLife)
        .Field("renderMode", &ParticleSystem::renderMode)
        .Field("mesh", &ParticleSystem::mesh)
        .Field("material", &ParticleSystem::material)
        .Field("castShadows", &ParticleSystem::castShadows);
}

void InstallRenderAssetLoaders(Assets& assets) {
    // Stock meshes are shared: every renderer naming "Cube" draws the same mesh (one batch).
    static const std::map<std::string, std::function<MeshPtr()>, std::less<>> kPrimitives = {
        {"Cube", [] { return Primitives::Cube(); }},
        {"Sphere", [] { return Primitives::Sphere(); }},
        {"LowSphere", [] { return Primitives::IcoSphere(0.5f, 1, false); }},
        {"Cylinder", [] { return Primitives::Cylinder(); }},
        {"Capsule", [] { return Primitives::Capsule(); }},
        {"Plane", [] { return Primitives::Plane(); }},
        {"Quad", [] { return Primitives::Quad(); }},
        {"Diamond", [] { return Primitives::Octahedron(0.5f, 0.35f, 0.65f, 8); }},
        {"Cone", [] { return Primitives::Cone(); }},
    };
    // The table holds builder functions, not meshes, so nothing is generated until a name is asked
    // for. Each run of this loader builds a new mesh; sharing depends on the caller keeping the
    // result.
    assets.SetLoader<Mesh>(
        [](std::string_view name) -> Result<std::shared_ptr<Mesh>> {
            // The map's std::less<> comparator allows a lookup by string_view without first making
            // a std::string.
            auto it = kPrimitives.find(name);
            if (it == kPrimitives.end()) {
                // Lists the valid names for the error text. The map is sorted, so the list is
                // alphabetical: "Capsule, Cone, Cube, ...".
                std::string known;
                for (auto& [n, f] : kPrimitives)
                    known += (known.empty() ? "" : ", ") + n;
                return ContentError{std::string(name), "", "", "no such mesh (stock meshes: " + known + ")"};
            }
            MeshPtr m = it->second();
            // Stamps the stock name on the mesh, so it can be told apart by the name content used.
            m->name = std::string(name);
            return m;
        },
        "mesh");
    // The lambda keeps a reference to assets, which must therefore still exist whenever the loader
    // runs.
    assets.SetLoader<Texture>(
        [&assets](std::string_view name) -> Result<std::shared_ptr<Texture>> {
            std::string file(name);
            // Only a name without an extension gets one: "ui/circle" becomes "ui/circle.png",
            // while "ui/circle.png" stays as it is. Only the last path part counts, so "v1.2/dot"
            // becomes "v1.2/dot.png".
            if (!std::filesystem::path(file).has_extension()) file += ".png";
            auto path = assets.FilePath(file);
            // A path that cannot be resolved passes on the error from FilePath unchanged.
            if (!path) return path.Error();
            std::string error;
            TexturePtr t = LoadPngTexture(path->string(), &error);
            // The error names the resolved path, not the requested name, and falls back to a
            // general message when the PNG reader left none.
            if (!t)
                return ContentError{path->generic_string(), "", "",
                                    error.empty() ? "cannot read the picture" : error};
            return t;
        },
        "picture");
}

} // namespace eng
