/*
 * Gives a track object its physics body, collider and renderer on Awake, each only where the
 * object has none, so a component set up beforehand keeps its own settings. The renderer's mesh
 * and material come from a cache in Assets, under keys built from the size or the look, so shapes
 * with equal values share one resource.
 */
#include "src/runner/TrackShape.h"

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Material.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Halvio {

namespace {

// Cache keys name values to a thousandth. They are made for every shape of a level at its load, so
// they are written as whole thousandths: formatting floats cost more than building the level.
void Append(std::string& key, float v) {
    // A long long takes at most 20 characters with its sign, so the conversion always fits.
    char buf[24];
    // 0.3 becomes 300 and 0.0004 becomes 0; values that round to the same thousandth share a key.
    const long long thousandths = std::llround(static_cast<double>(v) * 1000.0);
    const auto end = std::to_chars(buf, buf + sizeof buf, thousandths).ptr;
    // The space keeps neighbouring numbers apart: without it, 1 then 23 would read the same as 12
    // then 3.
    key.push_back(' ');
    key.append(buf, end);
}

// A "box" of size (1, 0.5, 2) gives "runner/box 1000 500 2000". The kind is part of the key
// because different meshes can have the same size.
std::string Key(const char* what, eng::Vec3 v) {
    std::string key = "runner/";
    key += what;
    for (float f : {v.x, v.y, v.z})
        Append(key, f);
    return key;
}

// Shared per context when there is an Assets service; a fresh one otherwise (bare tests).
template <class T, class Make>
std::shared_ptr<T> Shared(eng::Context& ctx, const std::string& key, Make make) {
    eng::Assets* assets = ctx.Find<eng::Assets>();
    // Load is called only for a key already present, since these names stand for resources built
    // here by make.
    if (assets && assets->IsLoaded(typeid(T), key)) return *assets->Load<T>(key);
    std::shared_ptr<T> made = make();
    if (assets) assets->Add<T>(key, made);
    return made;
}

} // namespace

std::shared_ptr<eng::Mesh> TrackShape::SharedMesh() const {
    switch (shape) {
    case TrackShapeKind::Sphere:
        return Shared<eng::Mesh>(Ctx(), Key("sphere", size),
                                 [&] { return eng::Primitives::Sphere(size.x * 0.5f); });
    case TrackShapeKind::Cylinder:
        return Shared<eng::Mesh>(Ctx(), Key("cylinder", size),
                                 [&] { return eng::Primitives::Cylinder(size.x * 0.5f, size.y); });
    case TrackShapeKind::Box:
        break;
    }
    return Shared<eng::Mesh>(Ctx(), Key("box", size), [&] { return eng::Primitives::Box(size); });
}

std::shared_ptr<eng::Material> TrackShape::SharedMaterial() const {
    if (!material.empty()) {
        // A named asset wins over the colour; when the service or the asset is missing, control
        // falls through to the colour material below.
        if (eng::Assets* assets = Ctx().Find<eng::Assets>())
            if (auto named = assets->Load<eng::Material>(material)) return *named;
    }
    // The key must cover each value that changes the look. Opaque white with metallic 0 and
    // smoothness 0.3 gives "runner/color 1000 1000 1000 1000 0 0 300"; the fifth number is the
    // transparent flag, which picks the shader.
    std::string key = "runner/color";
    for (float f : {color.r, color.g, color.b, color.a, transparent ? 1.0f : 0.0f, metallic, smoothness})
        Append(key, f);
    return Shared<eng::Material>(Ctx(), key, [&] {
        auto m = std::make_shared<eng::Material>(material.empty() ? "TrackColor" : material,
                                                 transparent ? "Transparent" : "Lit");
        m->SetColor(color);
        m->SetFloat("_Metallic", metallic);
        m->SetFloat("_Smoothness", smoothness);
        return m;
    });
}

void TrackShape::Awake() {
    eng::Object& o = GetObject();
    if (body != TrackBodyMode::Static && !o.GetComponent<eng::Rigidbody>()) {
        auto& rb = o.AddComponent<eng::Rigidbody>();
        rb.SetMass(mass);
        rb.SetDrag(drag);
        rb.SetAngularDrag(angularDrag);
        rb.SetKinematic(body == TrackBodyMode::Kinematic);
        rb.SetUseGravity(body == TrackBodyMode::Dynamic);
        if (continuous) rb.SetDetectionMode(eng::CollisionDetectionMode::ContinuousSpeculative);
    }
    if (collider != TrackColliderMode::None && !o.GetComponent<eng::Collider>()) {
        eng::Collider* c = nullptr;
        if (shape == TrackShapeKind::Sphere) {
            auto& s = o.AddComponent<eng::SphereCollider>();
            // Half of size.x, as in SharedMesh, so the ball collides where it is drawn.
            s.SetRadius(size.x * 0.5f);
            s.SetCenter(center);
            c = &s;
        } else {
            // A cylinder collides as its bounding box: track cylinders are coins and posts, where
            // the corners never matter.
            auto& b = o.AddComponent<eng::BoxCollider>();
            // A cylinder's depth comes from x, as size.z has no part in its mesh: (0.6, 0.1, 5)
            // collides as (0.6, 0.1, 0.6).
            b.SetSize(shape == TrackShapeKind::Cylinder ? eng::Vec3{size.x, size.y, size.x} : size);
            b.SetCenter(center);
            c = &b;
        }
        c->SetTrigger(collider == TrackColliderMode::Trigger);
    }
    if (visible && !o.GetComponent<eng::MeshRenderer>()) {
        auto& r = o.AddComponent<eng::MeshRenderer>(SharedMesh(), SharedMaterial());
        // A transparent shape casts no shadow, whatever castShadows says.
        r.castShadows = castShadows && !transparent;
    }
}

} // namespace Halvio
