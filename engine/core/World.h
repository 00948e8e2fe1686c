// The world: every live scene object, the lifecycle dispatch and the deferred destroys.
//
// The world is locked against nothing: hooks may create and destroy objects at any time. Objects
// created during a frame get Start() before their first FixedUpdate/Update (never in the frame phase
// that is already running); destroys take effect at the end of the frame.
#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World {
  public:
    explicit World(Context& ctx);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Context& Ctx() const { return ctx_; }

    // [Objects]
    // A new active object at the origin, as a root or under parent (local pose identity).
    Object& CreateObject(std::string name = "Object", Transform* parent = nullptr);
    // Deferred to the end of the frame; the object disappears from lookups at once.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // Now, with the lifecycle hooks; only for teardown and tests that need it.
    void DestroyImmediate(Object& object);
    void FlushDestroys();
    // Runs Awake/OnEnable for components attached with Object::AttachComponentDeferred, top-down,
    // once the whole tree exists.
    void RunCreationHooks(Object& root);

    const std::vector<Object*>& Roots() const { return roots_; }
    Object* FindRoot(std::string_view name) const;
    // "Root/Child/Grandchild" from a root.
    Object* FindPath(std::string_view path) const;
    Object* FindByInstanceId(int id) const;
    int ObjectCount() const { return static_cast<int>(objectCount_); }

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Object* r : roots_)
            for (auto* c : r->GetComponentsInChildren<T>(includeInactive))
                out.push_back(c);
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Object* r : roots_)
            if (auto* c = r->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }

    // [Scenes]
    // Objects created from now on belong to a new scene; the previous scene's objects, but those
    // kept alive across scenes, are destroyed now (with their hooks).
    void BeginScene(std::string name);
    const std::string& SceneName() const { return sceneName_; }
    int SceneId() const { return sceneId_; }

    // [Frame phases] called by the frame loop (Context::Frame) in this order.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Physics reports land here so that they reach live, active components only.
    void ForEachActiveComponent(Object& object, const std::function<void(Component&)>& f);

    // [Destruction] Clears every object, kept-alive ones too (context teardown).
    void Clear();

  private:
    friend class Object;
    friend class Component;
    friend class Transform;

    void OnObjectActivated(Object& o);   // awake/enable the subtree
    void OnObjectDeactivated(Object& o); // disable the subtree
    void AwakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyComponentNow(Component& c);
    void DestroyObjectNow(Object& o);
    void MarkTree(Object& o);
    void AddRoot(Object* o);
    void RemoveRoot(Object* o);
    void Compact();

    Context& ctx_;
    std::vector<Object*> roots_;
    // Every awake component, in creation order; destroyed ones are nulled and compacted later.
    std::vector<Component*> live_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::string sceneName_;
    size_t objectCount_ = 0;
    int sceneId_ = 1;
    int nextInstanceId_ = 1;
    bool needsCompact_ = false;
    bool clearing_ = false;
};

} // namespace eng
