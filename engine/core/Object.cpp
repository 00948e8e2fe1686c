/*
 * Holds the object tree together: poses, parent links, active state and attached components. Local
 * pose fields are the source; setters change them and call MarkDirty, and the world matrix and its
 * inverse are rebuilt when next read. SetParent relinks the tree and ends in RecomputeActive,
 * which refreshes the cached flags of a subtree before the World hears of any change. Parentless
 * transforms are ordered by the World's root list instead of a parent's children.
 */
#include "engine/core/Object.h"

#include "engine/core/Context.h"
#include "engine/core/World.h"

#include <algorithm>
#include <string>

namespace eng {

// [SECTION] Transform

void Transform::MarkDirty() {
    // Raised even when the transform is already dirty, so two moves without a read between them
    // still count as two.
    ++version_;
    inverseDirty_ = true;
    if (dirty_) return; // a dirty transform's descendants are dirty already
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++localVersion_;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    ++localVersion_;
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++localVersion_;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // Reading the parent first cleans every ancestor, so a clean transform never sits under a
        // dirty one. MarkDirty relies on this to stop early.
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetDrawnPose(Vec3 position, Quat rotation) {
    drawnPosition_ = position;
    drawnRotation_ = rotation;
    // MarkDirty raises version_, so this stamp tells a pose recorded before a later move from a
    // current one.
    drawnVersion_ = version_;
    hasDrawnPose_ = true;
}

// Finds the nearest transform, from this one upwards, with a drawn pose, and gives the rigid move
// from its real pose to its drawn one. If that transform is at x = 2 but drawn at x = 3 with no
// turn, offset is 1 along x, so a child at x = 5 is drawn at x = 6. When it returns false, both
// outputs are left unset.
bool Transform::DrawnCorrection(Vec3& offset, Quat& turn) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (!t->HasDrawnPose()) continue;
        turn = t->drawnRotation_ * t->Rotation().Inverse();
        offset = t->drawnPosition_ - turn * t->Position();
        return true;
    }
    return false;
}

Mat4 Transform::DrawnMatrix() const {
    Vec3 offset;
    Quat turn;
    if (!DrawnCorrection(offset, turn)) return LocalToWorldMatrix();
    // The correction acts in world space, so it goes on the left. Its scale is one because the
    // world matrix already carries the scale.
    return Mat4::TRS(offset, turn, Vec3::One()) * LocalToWorldMatrix();
}

Vec3 Transform::DrawnPosition() const {
    Vec3 offset;
    Quat turn;
    return DrawnCorrection(offset, turn) ? turn * Position() + offset : Position();
}

Quat Transform::DrawnRotation() const {
    Vec3 offset;
    Quat turn;
    return DrawnCorrection(offset, turn) ? turn * Rotation() : Rotation();
}

const Mat4& Transform::WorldToLocalMatrix() const {
    // Reading the world matrix clears dirty_ but not inverseDirty_, so the inverse is still
    // rebuilt when someone else has refreshed world_ first.
    if (inverseDirty_ || dirty_) {
        inverse_ = LocalToWorldMatrix().Inverse();
        inverseDirty_ = false;
    }
    return inverse_;
}

Vec3 Transform::Position() const {
    return LocalToWorldMatrix().GetTranslation();
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Multiplies the local rotations up the chain instead of taking the rotation out of the matrix, so
// scale does not enter into it.
Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (Transform* t = parent_; t; t = t->parent_)
        q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

// Sets both parts before a single MarkDirty, so the versions rise once and the subtree is marked
// once.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (parent_->Rotation().Inverse() * q).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.Normalized();
    }
    ++localVersion_;
    MarkDirty();
}

// Combines the scales alone and leaves rotation out, so it is only approximate for a rotated child
// of an unevenly scaled parent.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_)
        s = Scale(t->localScale_, s);
    return s;
}

void Transform::Rotate(Vec3 eulerDeg, bool relativeToWorld) {
    Quat r = Quat::Euler(eulerDeg);
    // A world turn goes on the left of the world rotation; a local turn goes on the right, about
    // the transform's own axes.
    if (relativeToWorld)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::Translate(Vec3 delta, bool relativeToWorld) {
    SetPosition(Position() + (relativeToWorld ? delta : TransformDirection(delta)));
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 d = worldPoint - Position();
    // A point at the transform's own position gives no direction, so the rotation is kept.
    if (d.SqrLength() > kEpsilon) SetRotation(Quat::LookRotation(d, up));
}

int Transform::SiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = object_->world_->Roots();
    auto it = std::find(roots.begin(), roots.end(), object_);
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        auto& roots = object_->world_->roots_;
        roots.erase(std::find(roots.begin(), roots.end(), object_));
        // Clamped after the erase, so the index counts the other siblings: among 4 roots, 1 << 30
        // becomes 3, the last place.
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, object_);
        return;
    }
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Goes down one name per slash and takes the first match in sibling order, passing over children
// marked for destruction. An empty path gives this transform, a missing name gives null, and "a/"
// finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->object_->Name() == part && !c->object_->markedForDestroy_) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as its own child here, which is how SetParent also refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        // A cycle would cut the subtree off the world; refuse and say how to do it instead.
        object_->Ctx().GetLog().Error("cannot parent \"" + object_->Name() +
                                      "\" under its own descendant \"" + parent->object_->Name() +
                                      "\": move the descendant out first");
        return;
    }

    // Taken before the links change, because all three are worked out through the current parent_.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    World& world = *object_->world_;
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else {
        world.RemoveRoot(object_);
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        world.AddRoot(object_);

    if (keepWorldPose) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (parent_->Rotation().Inverse() * worldRot).Normalized();
            Vec3 ps = parent_->LossyScale();
            // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3.
            // Under a scale near 0 the world value is kept, avoiding a division by zero.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > kEpsilon ? a / b : a; };
            localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                           safeDiv(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    ++localVersion_;
    ++parentVersion_;
    dirty_ = false; // force a full downward mark
    MarkDirty();
    // Comes after relinking because it reads the new parent's active state, which may differ from
    // the old one's.
    object_->RecomputeActive();
}

// [SECTION] Component

Component::~Component() {
    // Lets whoever still holds the token learn that the component is gone without touching it.
    token_->alive = false;
}

Transform& Component::GetTransform() const {
    return object_->transform_;
}
Context& Component::Ctx() const {
    return object_->world_->Ctx();
}

// These base handlers run when a subclass does not override them or calls them itself; each sets
// its bit in unheard_ to record that the event got this far.
void Component::OnTriggerEnter(Collider& /*other*/) {
    unheard_ |= kTriggerEnter;
}
void Component::OnTriggerStay(Collider& /*other*/) {
    unheard_ |= kTriggerStay;
}
void Component::OnTriggerExit(Collider& /*other*/) {
    unheard_ |= kTriggerExit;
}
void Component::OnCollisionEnter(const Collision& /*collision*/) {
    unheard_ |= kCollisionEnter;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !markedForDestroy_ && object_->activeInHierarchy_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the World is called, so code run from there already reads the new state.
    enabled_ = enabled;
    World& w = *object_->world_;
    if (enabled)
        w.EnableComponent(*this);
    else
        w.DisableComponent(*this);
}

// [SECTION] Object

Object::Object(World* world, std::string name, int instanceId)
    : world_(world), transform_(this), name_(std::move(name)), instanceId_(instanceId) {}

Object::~Object() {
    token_->alive = false;
}

Context& Object::Ctx() const {
    return world_->Ctx();
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        Ctx().GetLog().Warning("layer " + std::to_string(layer) + " of \"" + name_ +
                               "\" is outside 0..31; using the nearest layer");
    layer_ = std::clamp(layer, 0, 31);
}

void Object::KeepAliveAcrossScenes() {
    // A child is made a root first, keeping its world pose, so the flag is set on an object with
    // no parent.
    if (transform_.parent_) transform_.SetParent(nullptr, true);
    keepAlive_ = true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RecomputeActive();
}

void Object::RecomputeActive() {
    bool now = activeSelf_ && (!transform_.parent_ || transform_.parent_->object_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Update the cached flags of the whole subtree first so hooks see a consistent hierarchy.
    std::vector<Object*> changed;
    // A branch whose state stays the same is skipped whole: when the parent is switched on, a
    // child with activeSelf_ off stays inactive, and so does all below it. Objects in changed
    // therefore all end in the same state, and the loop below can use now for each of them.
    auto walk = [&](auto&& self, Object& o, bool parentActive) -> void {
        bool a = o.activeSelf_ && parentActive;
        if (a == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = a;
        changed.push_back(&o);
        for (Transform* c : o.transform_.children_)
            self(self, *c->object_, a);
    };
    walk(walk, *this, !transform_.parent_ || transform_.parent_->object_->activeInHierarchy_);
    for (Object* o : changed) {
        // Tested at each step, since a hook run for an earlier object may mark a later one.
        if (o->markedForDestroy_) continue;
        if (now)
            world_->OnObjectActivated(*o);
        else
            world_->OnObjectDeactivated(*o);
    }
}

Component& Object::AttachComponent(std::unique_ptr<Component> c, std::string typeName) {
    Component& ref = AttachComponentDeferred(std::move(c), std::move(typeName));
    // Awake comes before enable. On an inactive or doomed object neither is called here, and the
    // component is only attached.
    if (activeInHierarchy_ && !markedForDestroy_) {
        world_->AwakeComponent(ref);
        world_->EnableComponent(ref);
    }
    return ref;
}

// Takes ownership and links the component without waking or enabling it, which is left to the
// caller. The owner is set first because Ctx() and GetTransform() go through object_. An empty
// typeName leaves the component's typeName_ as it was.
Component& Object::AttachComponentDeferred(std::unique_ptr<Component> c, std::string typeName) {
    c->object_ = this;
    c->instanceId_ = world_->nextInstanceId_++;
    if (!typeName.empty()) c->typeName_ = std::move(typeName);
    components_.push_back(std::move(c));
    return *components_.back();
}

} // namespace eng
