/*
 * Keeps the scene's objects in trees hanging off roots_ and drives their components from awake and
 * enable through start and update to destruction. Waking a component enters it in live_, enabling
 * it queues it for Start, and the update phases call just the entries that have started and are
 * enabled. Destroy marks, disables and queues at once; FlushDestroys later runs OnDestroy and
 * frees the memory. Hooks may re-enter these methods, so state flags change before a hook is
 * called, and entries of live_ are nulled, not erased, until Compact.
 */
#include "engine/core/World.h"

#include "engine/core/Context.h"
#include "engine/core/Routine.h"

#include <algorithm>

namespace eng {

World::World(Context& ctx) : ctx_(ctx) {}

World::~World() {
    Clear();
}

// Allocated with plain new and freed in DestroyObjectNow. The object is listed in one place, the
// parent's children_ or roots_, and a child takes its active state from the parent.
Object& World::CreateObject(std::string name, Transform* parent) {
    auto* o = new Object(this, std::move(name), nextInstanceId_++);
    o->sceneId_ = sceneId_;
    ++objectCount_;
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
        o->activeInHierarchy_ = parent->object_->activeInHierarchy_;
    } else {
        roots_.push_back(o);
    }
    return *o;
}

void World::AddRoot(Object* o) {
    roots_.push_back(o);
}

void World::RemoveRoot(Object* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

Object* World::FindRoot(std::string_view name) const {
    for (Object* r : roots_)
        if (r->name_ == name && !r->markedForDestroy_) return r;
    return nullptr;
}

Object* World::FindPath(std::string_view path) const {
    // For "Root/Child/Leaf" slash is 4: "Root" is looked up here and "Child/Leaf" is left to
    // Transform::Find. Without a slash, substr takes the whole path and the root is the answer.
    size_t slash = path.find('/');
    Object* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform_.Find(path.substr(slash + 1));
    return t ? t->object_ : nullptr;
}

Object* World::FindByInstanceId(int id) const {
    Object* found = nullptr;
    for (Object* r : roots_) {
        r->VisitTree(true, [&](Object& o) {
            if (o.instanceId_ == id) found = &o;
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

// [SECTION] Lifecycle

void World::AwakeComponent(Component& c) {
    if (c.awoken_ || c.markedForDestroy_) return;
    c.awoken_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    c.Awake();
}

void World::EnableComponent(Component& c) {
    if (c.enabledCalled_ || !c.enabled_ || !c.awoken_ || c.markedForDestroy_ ||
        !c.object_->activeInHierarchy_)
        return;
    c.enabledCalled_ = true;
    c.OnEnable();
    // Start comes once in a component's life, however often it is enabled again; startQueued_
    // keeps it from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

// enabledCalled_ pairs each OnDisable with an earlier OnEnable, so a component disabled by Destroy
// is not disabled again in DestroyComponentNow.
void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::OnObjectActivated(Object& o) {
    // Index loop: hooks may add components to this object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!o.activeInHierarchy_) return;
        AwakeComponent(c);
        EnableComponent(c);
    }
}

void World::OnObjectDeactivated(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        DisableComponent(c);
        ctx_.Routines().StopAllOwnedBy(&c);
    }
}

void World::RunCreationHooks(Object& root) {
    if (!root.activeInHierarchy_) return;
    // Hooks may destroy or deactivate objects further down the list, so it holds Refs and each
    // object is checked again at its turn.
    std::vector<Ref<Object>> order;
    root.VisitTree(false, [&](Object& o) {
        order.emplace_back(&o);
        return true;
    });
    for (auto& ref : order)
        if (Object* o = ref.Get(); o && o->activeInHierarchy_ && !o->markedForDestroy_) OnObjectActivated(*o);
}

// [SECTION] Frame phases

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // The swap lets Start hooks enable more components without touching the batch being
        // walked; those are started by the next pass of the outer loop, still in this call.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (!c) continue; // destroyed before it started
            c->startQueued_ = false;
            // A component disabled since it was queued is dropped here; with startQueued_ cleared,
            // EnableComponent can queue it again.
            if (c->started_ || !c->enabledCalled_ || c->markedForDestroy_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunFixedUpdate() {
    // live_ may grow while hooks run, hence the index loop. Newcomers are passed over, as started_
    // is set only in RunPendingStarts.
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enabledCalled_ && !c->markedForDestroy_) c->FixedUpdate();
    }
}

void World::RunUpdate() {
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enabledCalled_ && !c->markedForDestroy_) c->Update();
    }
}

void World::RunLateUpdate() {
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enabledCalled_ && !c->markedForDestroy_) c->LateUpdate();
    }
}

void World::ForEachActiveComponent(Object& object, const std::function<void(Component&)>& f) {
    if (object.markedForDestroy_ || !object.activeInHierarchy_) return;
    // f may destroy the object, so the guard is tested before object is read again.
    Ref<Object> guard(&object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!guard || object.markedForDestroy_ || !object.activeInHierarchy_) return;
        Component& c = *object.components_[i];
        if (c.enabledCalled_ && !c.markedForDestroy_) f(c);
    }
}

// [SECTION] Destruction

void World::MarkTree(Object& o) {
    o.markedForDestroy_ = true;
    for (auto& c : o.components_)
        c->markedForDestroy_ = true;
    for (Transform* t : o.transform_.children_)
        MarkTree(*t->object_);
}

void World::Destroy(Object& object) {
    if (object.markedForDestroy_) return;
    // Hooks run now, in the frame of the call, so that nothing reacts to a half-dead object later.
    std::vector<Object*> tree;
    object.VisitTree(true, [&](Object& o) {
        tree.push_back(&o);
        return true;
    });
    // The whole tree is marked before the first OnDisable, so a hook that calls Destroy on one of
    // these objects returns at once.
    MarkTree(object);
    for (Object* o : tree)
        for (auto& c : o->components_) {
            DisableComponent(*c);
            ctx_.Routines().StopAllOwnedBy(c.get());
        }
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.markedForDestroy_) return;
    component.markedForDestroy_ = true;
    DisableComponent(component);
    ctx_.Routines().StopAllOwnedBy(&component);
    destroyComponents_.emplace_back(&component);
}

void World::DestroyComponentNow(Component& c) {
    c.markedForDestroy_ = true;
    DisableComponent(c);
    ctx_.Routines().StopAllOwnedBy(&c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    // The pointer comparison matters because a component that never woke has no slot of its own.
    // Nulling the slot leaves the other indices valid for a loop in progress.
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        needsCompact_ = true;
    }
    if (c.startQueued_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    c.token_->alive = false;
}

void World::DestroyObjectNow(Object& o) {
    // Depth-first: children go before their parent so that a parent's OnDestroy sees no dangling child.
    while (!o.transform_.children_.empty())
        DestroyObjectNow(*o.transform_.children_.back()->object_);
    o.markedForDestroy_ = true;
    for (auto& c : o.components_)
        DestroyComponentNow(*c);
    // Detach.
    if (o.transform_.parent_) {
        auto& list = o.transform_.parent_->children_;
        // This erase also ends the child loop above, which runs until the parent's children_ is
        // empty.
        list.erase(std::find(list.begin(), list.end(), &o.transform_));
        o.transform_.parent_ = nullptr;
    } else {
        RemoveRoot(&o);
    }
    o.token_->alive = false;
    --objectCount_;
    delete &o;
}

void World::DestroyImmediate(Object& object) {
    if (!object.token_->alive) return;
    DestroyObjectNow(object);
}

void World::FlushDestroys() {
    // Destroys queued by OnDestroy hooks of this flush are handled in the same flush.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> compRefs;
        compRefs.swap(destroyComponents_);
        std::vector<Ref<Object>> objRefs;
        objRefs.swap(destroyObjects_);
        for (auto& r : compRefs) {
            Component* c = r.Get();
            if (!c) continue;
            Object& owner = *c->object_;
            DestroyComponentNow(*c);
            // Erasing the entry frees the component, so c must not be used after this.
            auto& list = owner.components_;
            list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }));
        }
        for (auto& r : objRefs)
            if (Object* o = r.Get()) DestroyObjectNow(*o);
    }
    // Compaction shifts entries to lower indices; a loop still walking live_ would skip
    // components.
    if (needsCompact_) Compact();
}

void World::Compact() {
    // Packs live_ in place and in order: {A, null, B} becomes {A, B}, and B's liveIndex_ goes from
    // 2 to 1.
    size_t w = 0;
    for (size_t i = 0; i < live_.size(); ++i)
        if (live_[i]) {
            live_[i]->liveIndex_ = w;
            live_[w++] = live_[i];
        }
    live_.resize(w);
    needsCompact_ = false;
}

void World::BeginScene(std::string name) {
    // Destroy runs hooks that can change roots_, so the doomed roots are gathered first.
    std::vector<Ref<Object>> doomed;
    for (Object* r : roots_)
        if (!r->keepAlive_) doomed.emplace_back(r);
    for (auto& r : doomed)
        if (Object* o = r.Get()) {
            Destroy(*o);
        }
    FlushDestroys();
    sceneName_ = std::move(name);
    // Raised after the flush, so objects created by hooks during the teardown still carry the old
    // scene's id.
    ++sceneId_;
}

void World::Clear() {
    if (clearing_) return;
    clearing_ = true;
    // Hooks may add roots during the teardown, so the last one is fetched anew until none is left.
    while (!roots_.empty()) {
        Object* r = roots_.back();
        if (!r->markedForDestroy_) Destroy(*r);
        DestroyObjectNow(*r);
    }
    destroyObjects_.clear();
    destroyComponents_.clear();
    pendingStart_.clear();
    live_.clear();
    clearing_ = false;
}

} // namespace eng
