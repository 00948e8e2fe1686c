// A parsed template (or scene): an immutable description of an object tree, checked once when its
// file was loaded (Resources::LoadTemplate). Every copy is built fresh from the description, never
// cloned from live objects:
//   1. every object is created with its name, tag, layer, local pose and active flag;
//   2. every component is attached without hooks (Object::AttachComponentDeferred) and its fields
//      are set; references resolve to the objects and components of this copy;
//   3. World::RunCreationHooks runs Awake/OnEnable top-down, so each Awake sees every component of
//      the copy in place and every field set. Start follows before the copy's first update.
// Nested template instances were expanded into the description at parse time, overrides applied.
//
// Template JSON (content/<path>.json): the root object.
//   {"name": "Ball", "tag": "Ball", "layer": "Balls", "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],      // local; Euler degrees
//    "components": [{"type": "Spinner", "enabled": true, "fields": {"speed": 2, "target": "Arm"}}],
//    "children": [{"name": "Arm", ...},
//                 {"template": "prefabs/Gem", "name": "Gem", "position": [0, 2, 0],
//                  "overrides": {".": {"Spinner": {"speed": 5}}, "Glow": {"active": false}}}]}
// Scene JSON (content/scenes/<name>.json): {"objects": [ ...top-level objects... ]}.
// Reference paths are relative to the template root ("Arm/Hand"; "." is the root itself); in a
// scene they start with a top-level object's name. Override keys are paths inside the instance.
#pragma once

#include "engine/core/FieldBinding.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;
class Transform;
class World;

class Template {
  public:
    // The content path ("prefabs/Ball", "scenes/Test") and the file it came from.
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    bool IsScene() const { return isScene_; }
    // The root object's name (templates) or the scene's name.
    const std::string& Name() const { return name_; }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // "Ball/Arm": the path of the i-th object in build order (depth first), for tools and messages.
    const std::string& ObjectPath(int index) const { return objects_[static_cast<size_t>(index)].path; }
    const std::string& ObjectTag(int index) const { return objects_[static_cast<size_t>(index)].tag; }
    int ObjectLayer(int index) const { return objects_[static_cast<size_t>(index)].layer; }

    // Whether the root object (of a template) carries a T or a class derived from it.
    template <class T> bool RootCarries() const {
        return RootComponent(+[](const TypeInfo& t) { return t.template IsA<T>(); }) >= 0;
    }
    // The field values the root's T gets in every copy, on a detached component made once (object
    // references stay null; it has no object, so only read its fields). Null without such a T.
    template <class T> const T* Peek() const {
        return dynamic_cast<const T*>(PeekRoot(+[](const TypeInfo& t) { return t.template IsA<T>(); }));
    }

    // The same for the first T on any object, in build order (a scene's singletons, the parts a
    // level must hold); objectPath, if given, receives the path of its object.
    template <class T> const T* PeekFirst(std::string* objectPath = nullptr) const {
        int i = FirstComponent(+[](const TypeInfo& t) { return t.template IsA<T>(); });
        if (i < 0) return nullptr;
        if (objectPath) *objectPath = ObjectPath(components_[static_cast<size_t>(i)].object);
        return dynamic_cast<const T*>(PeekComponent(i));
    }
    // The first T on the index-th object, as Peek makes it; null without one.
    template <class T> const T* PeekOn(int index) const {
        const ObjectDesc& o = objects_[static_cast<size_t>(index)];
        for (int i = o.firstComponent; i < o.firstComponent + o.componentCount; ++i)
            if (components_[static_cast<size_t>(i)].type->template IsA<T>())
                return dynamic_cast<const T*>(PeekComponent(i));
        return nullptr;
    }
    // Whether any object carries a T.
    template <class T> bool Carries() const {
        return FirstComponent(+[](const TypeInfo& t) { return t.template IsA<T>(); }) >= 0;
    }
    // Which fields the description gives a value, for checks of references Peek cannot show (a
    // peeked component's object references are null): the first T in build order as an index,
    // -1 without one; whether that component's entry in the file names the field.
    template <class T> int FirstComponentIndex() const {
        return FirstComponent(+[](const TypeInfo& t) { return t.template IsA<T>(); });
    }
    bool SetsField(int componentIndex, std::string_view field) const;
    const std::string& ComponentObjectPath(int componentIndex) const {
        return ObjectPath(components_[static_cast<size_t>(componentIndex)].object);
    }

    // A fresh copy of a template as a child of parent (or a root), at the template's local pose.
    // Templates only: a scene has no single root (InstantiateAll).
    Object& Instantiate(World& world, Transform* parent = nullptr) const;
    // The same, then placed at a world position and rotation (before any hook runs).
    Object& Instantiate(World& world, Vec3 position, Quat rotation, Transform* parent = nullptr) const;
    // Every top-level object (the one root of a template, or a scene's objects), in file order.
    std::vector<Object*> InstantiateAll(World& world, Transform* parent = nullptr) const;

  private:
    friend class TemplateParser;

    struct FieldValue {
        const FieldInfo* field;
        std::shared_ptr<const PreparedValue> value;
        int objectBase = 0; // where the value's scope starts (nested templates are offset)
        int componentBase = 0;
    };
    struct ComponentDesc {
        const TypeInfo* type = nullptr;
        int object = 0;
        bool enabled = true;
        std::vector<FieldValue> fields;
    };
    struct ObjectDesc {
        std::string name;
        std::string tag = "Untagged";
        std::string path;
        int layer = 0;
        bool active = true;
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{1, 1, 1};
        int parent = -1; // -1: a top-level object
        int firstComponent = 0;
        int componentCount = 0;
        std::vector<int> children;
    };

    int RootComponent(bool (*matches)(const TypeInfo&)) const;
    const Component* PeekRoot(bool (*matches)(const TypeInfo&)) const;
    int FirstComponent(bool (*matches)(const TypeInfo&)) const;
    const Component* PeekComponent(int index) const;
    void Build(World& world, Transform* parent, const Vec3* position, const Quat* rotation,
               std::vector<Object*>& rootsOut) const;

    std::string path_;
    std::string file_;
    std::string name_;
    bool isScene_ = false;
    int depth_ = 0;                         // levels of objects below and including the roots
    mutable int copiesInProgress_ = 0;      // copies of this template being made, one inside the other
    std::vector<ObjectDesc> objects_;       // depth first, parents before children
    std::vector<ComponentDesc> components_; // grouped by object, in object order
    std::vector<int> roots_;                // top-level objects
    mutable std::vector<std::unique_ptr<Component>> peeked_; // by component index, made on demand
};

using TemplatePtr = std::shared_ptr<const Template>;

} // namespace eng
