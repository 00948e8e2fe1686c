// Scene objects, transforms, components and weak references.
//
// An Object has a name, a tag, a layer, an active flag, exactly one Transform and any number of
// Components. Objects are owned by the World; children by their parent (destroying a parent
// destroys its subtree). Destroy() is deferred to the end of the frame: the call marks the target
// (IsDestroyed() is true from then on), runs its OnDisable and stops its routines, but the object
// stays in memory and readable until the frame's deferred destroys. A Ref<T> stays non-null until
// then and turns null when the target is really gone (at once for World::DestroyImmediate and scene
// unloads). So `if (ref)` asks "is it still in memory"; code that must not act on an object that
// is on its way out in this frame asks `ref && !ref->IsDestroyed()`.
//
// Component hooks, in the order they run for one component:
//   Awake()        once, when its object is first active in the hierarchy (at creation if it is)
//   OnEnable()     each time it becomes enabled and its object active in hierarchy
//   Start()        once, before its first FixedUpdate/Update; all components of freshly built
//                  templates exist and are awake at this point
//   FixedUpdate()  per physics step (0.02 s of scaled time)
//   Update()       per frame
//   LateUpdate()   per frame, after every Update, routine and tween
//   OnDisable()    when it stops being enabled-and-active (also before OnDestroy)
//   OnDestroy()    once, when the object or the component is destroyed, if Awake ran
// Trigger and collision reports arrive between physics steps, on both objects' components.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Context;
class Object;
class Transform;
class Component;
class World;
class Routine;
class RoutineHandle;
class Collider;   // defined by engine/physics
struct Collision; // defined by engine/physics

// [SECTION] Weak references
// Shared by an object or component and every Ref to it; cleared when the target dies.
struct LifeToken {
    bool alive = true;
};

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target); // defined below, once Object/Component are complete
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), token_(o.token_) {}

    // The target, or nullptr once it was removed (or never set). A target marked by Destroy() in
    // this frame is still returned: check IsDestroyed() on it where that matters.
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

  private:
    template <class U> friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// [SECTION] Transform
class Transform {
  public:
    Object& GetObject() const { return *object_; }

    // Hierarchy. Children keep their sibling order; the last sibling is drawn last in UI.
    Transform* Parent() const { return parent_; }
    // keepWorldPose: keep the world position, rotation and (approximately) scale.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(std::string_view path) const; // "Child/Grandchild"
    bool IsChildOf(const Transform* other) const; // true also for itself
    Transform* Root();

    // Local pose.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World pose.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    // Both at once, as SetPosition then SetRotation would leave them, for half the work.
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 LossyScale() const;
    // Rotates by Euler angles in local space (relativeToWorld false) or world space.
    void Rotate(Vec3 eulerDeg, bool relativeToWorld = false);
    void Translate(Vec3 delta, bool relativeToWorld = false);
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    const Mat4& LocalToWorldMatrix() const;
    // Kept until the pose changes: bodies under a still parent are written back every step.
    const Mat4& WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocalMatrix().MultiplyPoint3x4(world); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }

    // Counts every change of this transform's world pose (own or a parent's); cheap change detection
    // for modules that mirror poses (physics bodies, renderers).
    uint32_t Version() const { return version_; }
    // Counts changes of this transform's own local pose and parent only: what lies between an
    // object and an ancestor is unchanged while the sum of these along the way is.
    uint32_t LocalVersion() const { return localVersion_; }
    // Counts changes of parent only; summed up to the root, it shows any change of ancestry.
    uint32_t ParentVersion() const { return parentVersion_; }

    // What the picture shows, which may trail the true pose: physics runs in fixed steps, and a
    // display that draws more often than it steps shows bodies (and whatever follows them) part-way
    // between the last two step states. Game code keeps reading and writing the true pose above;
    // the drawn pose lasts until the true pose (own or a parent's) next changes, so a teleport
    // shows at once. Descendants are drawn moved along with their nearest ancestor that has one.
    void SetDrawnPose(Vec3 position, Quat rotation);
    void ClearDrawnPose() { hasDrawnPose_ = false; }
    bool HasDrawnPose() const { return hasDrawnPose_ && drawnVersion_ == version_; }
    Mat4 DrawnMatrix() const;
    Vec3 DrawnPosition() const;
    Quat DrawnRotation() const;

  private:
    friend class Object;
    friend class World;
    explicit Transform(Object* o) : object_(o) {}
    void MarkDirty();

    Object* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{};
    mutable Mat4 inverse_{};
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    uint32_t version_ = 0;
    uint32_t localVersion_ = 0;
    uint32_t parentVersion_ = 0;
    Vec3 drawnPosition_{};
    Quat drawnRotation_{};
    uint32_t drawnVersion_ = 0;
    bool hasDrawnPose_ = false;

    // The rigid move from the true world pose to the drawn one, of the nearest transform (this or
    // an ancestor) with a current drawn pose; false if there is none.
    bool DrawnCorrection(Vec3& offset, Quat& turn) const;
};

// [SECTION] Component
class Component {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Context& Ctx() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return !token_->alive || markedForDestroy_; }
    Ref<Component> SelfRef() { return Ref<Component>(this); }
    int InstanceId() const { return instanceId_; }

    // The registered type name (set by the registry when built from content; else empty).
    const std::string& TypeName() const { return typeName_; }

    // Routines (engine/core/Routine.h): owned by this component, stopped when it is destroyed or its
    // object deactivated. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Convenience lookups on the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  public:
    // Physics reports; `other` is the other object's collider. The defaults note that this
    // component does not listen, and physics stops sending it that report, so an override never
    // calls them.
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnCollisionEnter(const Collision& collision);
    enum Report : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4, kCollisionEnter = 8 };
    // Whether the report may reach an override: false once the default hook has run.
    bool MayHear(Report report) const { return (unheard_ & report) == 0; }

  private:
    friend class Object;
    friend class World;
    template <class T> friend class Ref;

    Object* object_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::string typeName_;
    int instanceId_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool startQueued_ = false;
    bool markedForDestroy_ = false;
    uint8_t unheard_ = 0; // Report bits whose default hook ran
    size_t liveIndex_ = 0;
};

// [SECTION] Object
class Object {
  public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& GetWorld() const { return *world_; }
    Context& Ctx() const;
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    int InstanceId() const { return instanceId_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool IsDestroyed() const { return !token_->alive || markedForDestroy_; }
    Ref<Object> SelfRef() { return Ref<Object>(this); }
    // Survives World::UnloadScene (only meaningful for root objects; reparents to the root).
    void KeepAliveAcrossScenes();
    bool KeptAliveAcrossScenes() const { return keepAlive_; }
    int SceneId() const { return sceneId_; }

    // Components. Add runs Awake/OnEnable at once when the object is active in hierarchy.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> c, std::string typeName = {});
    // Lets a builder add every component before any Awake runs (templates: "all components exist").
    Component& AttachComponentDeferred(std::unique_ptr<Component> c, std::string typeName = {});

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->markedForDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->markedForDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first from this object, children in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitTree(includeInactive, [&](Object& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](Object& o) {
            for (auto* c : o.GetComponents<T>())
                out.push_back(c);
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent())
            if (auto* c = t->GetObject().GetComponent<T>()) return c;
        return nullptr;
    }

    // Visits this object and its descendants; f returns false to stop. Inactive subtrees are skipped
    // unless includeInactive.
    template <class F> bool VisitTree(bool includeInactive, F&& f) {
        if (!includeInactive && !ActiveInHierarchy()) return true;
        if (markedForDestroy_) return true;
        if (!f(*this)) return false;
        for (Transform* child : transform_.children_)
            if (!child->object_->VisitTree(includeInactive, f)) return false;
        return true;
    }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class T> friend class Ref;
    Object(World* world, std::string name, int instanceId);

    void RecomputeActive();

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int instanceId_;
    int sceneId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAlive_ = false;
    bool markedForDestroy_ = false;
};

// [SECTION] Inline definitions
template <class T> Ref<T>::Ref(T* target) : ptr_(target) {
    if (target) token_ = target->token_;
}

template <class T> T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

} // namespace eng
