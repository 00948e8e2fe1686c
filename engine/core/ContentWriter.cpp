/*
 * Turns an object tree into JSON text by walking it depth first from the given root. One
 * EncodeContext serves the whole walk and carries the registry, the assets and a callback that
 * turns object pointers into paths. The subsystems are looked up with Find, so they are optional
 * here: without a registry no component is written, and without Resources layers are written as
 * numbers.
 */
#include "engine/core/ContentWriter.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
using Json = nlohmann::json;

// Climbs from the target towards the root and puts each name in front: Barrel under Turret under
// the root gives "Turret/Barrel".
std::string RelativePath(const Object& root, const Object* target) {
    if (target == &root) return ".";
    std::string path;
    for (const Transform* t = &target->GetTransform(); t; t = t->Parent()) {
        if (&t->GetObject() == &root) return path;
        path = path.empty() ? t->GetObject().Name() : t->GetObject().Name() + "/" + path;
    }
    return {}; // outside the tree
}

Json Floats(std::initializer_list<float> v, EncodeContext& ec) {
    Json out;
    FieldWriter w(out, ec);
    w.WriteFloats(v.begin(), v.size());
    return out;
}
} // namespace

std::string ContentWriter::WriteTemplate(Object& root, int indent) const {
    EncodeContext ec;
    ec.registry = ctx_.Find<ComponentRegistry>();
    ec.assets = ctx_.Find<Assets>();
    ec.pathOf = [&root](const Object* o) { return RelativePath(root, o); };
    Resources* res = ctx_.Find<Resources>();

    // The lambda receives itself as an argument, since a lambda cannot call itself by name while
    // its auto type is still being deduced.
    auto write = [&](auto&& self, Object& o) -> Json {
        Json j = Json::object();
        j["name"] = o.Name();
        if (o.Tag() != "Untagged") j["tag"] = o.Tag();
        if (o.Layer() != 0) {
            const std::vector<std::string>* names = res ? &res->LayerNames() : nullptr;
            // A negative layer becomes a huge size_t here, so the bounds check sends it to the
            // numeric form.
            size_t l = static_cast<size_t>(o.Layer());
            if (names && l < names->size() && !(*names)[l].empty())
                j["layer"] = (*names)[l];
            else
                j["layer"] = o.Layer();
        }
        if (!o.ActiveSelf()) j["active"] = false;
        const Transform& t = o.GetTransform();
        Vec3 p = t.LocalPosition(), e = t.LocalEulerAngles(), s = t.LocalScale();
        j["position"] = Floats({p.x, p.y, p.z}, ec);
        j["rotation"] = Floats({e.x, e.y, e.z}, ec);
        j["scale"] = Floats({s.x, s.y, s.z}, ec);

        Json components = Json::array();
        for (const auto& c : o.Components()) {
            const TypeInfo* type = ec.registry ? ec.registry->TypeOf(*c) : nullptr;
            if (!type || c->IsDestroyed()) continue;
            Json cj = Json::object();
            cj["type"] = type->Name();
            if (!c->Enabled()) cj["enabled"] = false;
            Json fields = Json::object();
            // Bindings expect a pointer to the registered type, not to its Component base.
            const void* owner = type->OwnerOf(*c);
            for (const FieldInfo& f : type->Fields()) {
                // Indexing inserts the key with a null value, and the writer then fills that slot
                // in place.
                FieldWriter w(fields[f.name], ec);
                f.binding->Encode(owner, w);
            }
            if (!fields.empty()) cj["fields"] = std::move(fields);
            components.push_back(std::move(cj));
        }
        if (!components.empty()) j["components"] = std::move(components);

        Json children = Json::array();
        for (Transform* child : t.Children())
            if (!child->GetObject().IsDestroyed()) children.push_back(self(self, child->GetObject()));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    };
    return write(write, root).dump(indent);
}

} // namespace eng
