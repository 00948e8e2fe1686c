/*
 * Turns a parsed description into live objects and answers questions about it without a world.
 * Both Instantiate forms and InstantiateAll go through Build, which passes over the flat object
 * and component arrays and relies on parents standing before their children and on one object's
 * components lying side by side. The queries search the same arrays by type and give an index or
 * -1. Peeking fills peeked_, a cache that const calls write. copiesInProgress_ is shared by Build
 * calls nested on one template and bounds how deep they go.
 */
#include "engine/core/Template.h"

#include "engine/core/ContentLimits.h"
#include "engine/core/Context.h"
#include "engine/core/World.h"

#include <cassert>

namespace eng {

int Template::RootComponent(bool (*matches)(const TypeInfo&)) const {
    // A scene has no single root, so it answers -1 just as an empty template does.
    if (isScene_ || objects_.empty()) return -1;
    const ObjectDesc& root = objects_.front();
    for (int i = root.firstComponent; i < root.firstComponent + root.componentCount; ++i)
        if (matches(*components_[static_cast<size_t>(i)].type)) return i;
    return -1;
}

const Component* Template::PeekRoot(bool (*matches)(const TypeInfo&)) const {
    int i = RootComponent(matches);
    return i < 0 ? nullptr : PeekComponent(i);
}

int Template::FirstComponent(bool (*matches)(const TypeInfo&)) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (matches(*components_[i].type)) return static_cast<int>(i);
    return -1;
}

bool Template::SetsField(int componentIndex, std::string_view field) const {
    if (componentIndex < 0 || componentIndex >= ComponentCount()) return false;
    // Overrides were merged into these fields at parse time, so a field that only an instance's
    // override sets counts too.
    for (const FieldValue& f : components_[static_cast<size_t>(componentIndex)].fields)
        if (f.field && f.field->name == field) return true;
    return false;
}

const Component* Template::PeekComponent(int i) const {
    // The cache gets its full size on first use and its slots are then filled one by one. A filled
    // slot is not replaced, so the pointer handed out stays good as long as the template lives.
    if (peeked_.empty()) peeked_.resize(components_.size());
    auto& slot = peeked_[static_cast<size_t>(i)];
    if (!slot) {
        const ComponentDesc& cd = components_[static_cast<size_t>(i)];
        slot = cd.type->CreateComponent();
        void* owner = cd.type->OwnerOf(*slot);
        BuildScope none;
        for (const FieldValue& fv : cd.fields)
            fv.value->Apply(owner, none);
    }
    return slot.get();
}

void Template::Build(World& world, Transform* parent, const Vec3* position, const Quat* rotation,
                     std::vector<Object*>& rootsOut) const {
    // A creation hook that makes a copy of the template it belongs to (directly or through others)
    // would recurse until the stack or the memory runs out. Past the limit the copy is an empty
    // stand-in for each root, so callers still get an object and the cycle is named once.
    if (copiesInProgress_ >= limits::kMaxNestedCopies) {
        world.Ctx().GetLog().Error(file_ + ": a copy of \"" + path_ + "\" is being made inside " +
                                   std::to_string(copiesInProgress_) +
                                   " copies of itself (a creation hook makes the template it belongs "
                                   "to); this copy is left empty");
        for (int r : roots_) {
            Object& o = world.CreateObject(objects_[static_cast<size_t>(r)].name, parent);
            if (position) o.GetTransform().SetPosition(*position);
            if (rotation) o.GetTransform().SetRotation(*rotation);
            rootsOut.push_back(&o);
        }
        return;
    }
    // The count covers the hooks at the end of Build, since that is where nested copies start. The
    // destructor of done takes it back on every way out, exceptions included.
    ++copiesInProgress_;
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{copiesInProgress_};

    std::vector<Object*> objects(objects_.size());
    std::vector<Component*> components(components_.size());

    for (size_t i = 0; i < objects_.size(); ++i) {
        const ObjectDesc& d = objects_[i];
        // The parent's slot is already filled because its index is lower than the child's. A
        // top-level object hangs from the caller's parent, which may be null.
        Transform* p = d.parent < 0 ? parent : &objects[static_cast<size_t>(d.parent)]->GetTransform();
        Object& o = world.CreateObject(d.name, p);
        if (d.tag != "Untagged") o.SetTag(d.tag);
        o.SetLayer(d.layer);
        Transform& t = o.GetTransform();
        t.SetLocalPosition(d.position);
        t.SetLocalRotation(d.rotation);
        t.SetLocalScale(d.scale);
        // Before any component exists, so deactivating runs no hooks.
        if (!d.active) o.SetActive(false);
        objects[i] = &o;
        if (d.parent < 0) rootsOut.push_back(&o);
    }
    // The world pose replaces the local one on the roots only. Every entry of rootsOut is moved,
    // so the list must come in empty.
    if (position || rotation)
        for (Object* r : rootsOut) {
            if (position) r->GetTransform().SetPosition(*position);
            if (rotation) r->GetTransform().SetRotation(*rotation);
        }

    for (size_t i = 0; i < components_.size(); ++i) {
        const ComponentDesc& cd = components_[i];
        Component& c = objects[static_cast<size_t>(cd.object)]->AttachComponentDeferred(
            cd.type->CreateComponent(), cd.type->Name());
        if (!cd.enabled) c.SetEnabled(false);
        components[i] = &c;
    }
    // Fields need a second pass because a reference may name a component that stands later in the
    // array.
    for (size_t i = 0; i < components_.size(); ++i) {
        const ComponentDesc& cd = components_[i];
        void* owner = cd.type->OwnerOf(*components[i]);
        for (const FieldValue& fv : cd.fields) {
            BuildScope scope;
            // A value from a nested template counts from that template's own first object. With 10
            // objects and an objectBase of 3, its index 1 is objects[4] and the scope holds 7
            // objects.
            scope.objects = objects.data() + fv.objectBase;
            scope.objectCount = objects.size() - static_cast<size_t>(fv.objectBase);
            scope.components = components.data() + fv.componentBase;
            scope.componentCount = components.size() - static_cast<size_t>(fv.componentBase);
            fv.value->Apply(owner, scope);
        }
    }

    // Awake of a hook may destroy or create objects; the roots were collected before that.
    std::vector<Ref<Object>> roots(rootsOut.begin(), rootsOut.end());
    // A hook may have destroyed a later root; its Ref then gives null and the root is skipped.
    for (auto& r : roots)
        if (Object* o = r.Get()) world.RunCreationHooks(*o);
}

Object& Template::Instantiate(World& world, Transform* parent) const {
    assert(!isScene_ && roots_.size() == 1);
    std::vector<Object*> roots;
    Build(world, parent, nullptr, nullptr, roots);
    // Build adds an entry for each root even when it stops at the nesting limit, so there is a
    // front to return.
    return *roots.front();
}

Object& Template::Instantiate(World& world, Vec3 position, Quat rotation, Transform* parent) const {
    assert(!isScene_ && roots_.size() == 1);
    std::vector<Object*> roots;
    Build(world, parent, &position, &rotation, roots);
    return *roots.front();
}

std::vector<Object*> Template::InstantiateAll(World& world, Transform* parent) const {
    std::vector<Object*> roots;
    Build(world, parent, nullptr, nullptr, roots);
    return roots;
}

} // namespace eng
