// The Bullet backend. Sections:
//   [Records]     what we keep per body and per collider, and what Bullet objects point back to
//   [Shapes]      collider descriptions to Bullet shapes
//   [World]       construction, settings, filtering by layer
//   [Components]  adding and removing bodies and colliders
//   [Sync]        bringing component state into Bullet before a step or a query
//   [Step]        the step and the write-back to transforms
//   [Reports]     turning Bullet's contact manifolds into enter/stay/exit/begin reports
//   [Queries]     ray casts
#include "engine/physics/BulletWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/physics/BoxPolyhedron.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

static_assert(sizeof(btScalar) == sizeof(float),
              "engine/physics links the single-precision Bullet; do not define BT_USE_DOUBLE_PRECISION");

namespace eng {

namespace {

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxComponent(Vec3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// The object's world pose without its scale; scale goes into the shapes.
btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

bool NearlySame(const Vec3& a, const Vec3& b) {
    return (a - b).SqrLength() <= 1e-10f * std::max(1.0f, a.SqrLength());
}

bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Where a collider's centre sits in its body's frame, from local poses only, so that the answer
// does not wobble with the body's distance from the origin. The body's own scale stretches the
// positions below it; the collider's lossy scale stretches its centre.
btTransform RelativePose(const Transform& collider, const Transform& body, Vec3 center) {
    Vec3 pos{};
    Quat rot = Quat::Identity();
    for (const Transform* t = &collider; t && t != &body; t = t->Parent()) {
        pos = t->LocalRotation() * Scale(t->LocalScale(), pos) + t->LocalPosition();
        rot = t->LocalRotation() * rot;
    }
    pos = Scale(body.LossyScale(), pos); // the body's children live in its scaled space
    return btTransform(ToBt(rot), ToBt(pos + rot * Scale(collider.LossyScale(), center)));
}

// Contacts closer than this count as touching: Bullet keeps contact points a little beyond the
// surface so resting bodies do not flicker between touching and not.
constexpr float kTouchSlop = 0.02f;

} // namespace

// [SECTION] Records

// Every Bullet object's user pointer: who it stands for.
struct ProxyInfo {
    uint32_t id = 0;
    BodyRecord* body = nullptr;         // the body it is or belongs to; null for static geometry
    ColliderRecord* collider = nullptr; // set when it is one collider's own object
    bool trigger = false;
    bool dynamic = false;
};

struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;   // boxes are shared by every collider of their size
    std::unique_ptr<btTriangleMesh> triangles; // what a triangle-mesh shape points into
    float innerRadius = 0.0f;                  // a sphere this size fits inside; CCD sweeps it
};

struct BodyRecord {
    ProxyInfo info;
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr; // rb's, looked at every step
    size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    BuiltShape single;                         // one collider on the body's own object
    std::unique_ptr<btCompoundShape> compound; // otherwise
    std::vector<BuiltShape> children;
    std::unique_ptr<btEmptyShape> empty;             // a body without colliders still falls
    std::vector<ColliderRecord*> members;            // compound child i is members[i]; null once removed
    std::vector<ColliderRecord*> triggers;           // trigger volumes that name this body as theirs
    btTransform offset = btTransform::getIdentity(); // the Bullet body's frame in the object's
    btTransform offsetInverse = btTransform::getIdentity();
    bool hasOffset = false;
    Vec3 scale{1, 1, 1};
    Vec3 preStepVelocity;
    uint32_t version = 0;
    // The object's pose after the previous step and after the last one, for drawing in between;
    // valid while the transform is still at drawnVersion (nothing but physics moved it since).
    Vec3 fromPosition, toPosition;
    Quat fromRotation, toRotation;
    uint32_t drawnVersion = 0;
    // The pose physics last wrote to the transform, while it is still there (knownVersion).
    Vec3 knownPosition;
    Quat knownRotation;
    uint32_t knownVersion = 0;
    bool hasStepPose = false;
    bool stepFromValid = false;
    int layer = 0;
    bool shapeDirty = true;
    bool inWorld = false;
    bool awake = true;
};

struct ColliderRecord {
    ProxyInfo info;
    Collider* col = nullptr;
    Transform* transform = nullptr; // col's, looked at every step
    size_t index = 0;
    BodyRecord* body = nullptr; // the attached body (solid member or trigger that reports it)
    bool member = false;        // part of body's shape rather than an object of its own
    std::unique_ptr<btCollisionObject> object;
    BuiltShape shape;
    btTransform offset = btTransform::getIdentity();    // own object's frame in the object's
    btTransform childPose = btTransform::getIdentity(); // member: pose in the body's frame
    Transform* parent = nullptr; // when the parent changes the collider may belong elsewhere
    Vec3 scale{1, 1, 1};
    uint32_t version = 0;
    int layer = 0;
    bool needsAttach = true;
    bool moved = false;
    // Member: the sum of local versions from the collider up to the body when childPose was
    // last checked.
    uint64_t chain = 0;
    bool chainValid = false;
    // Own object: the parentage changes above it, and the bodies' epoch, when it last checked
    // whether it still belongs where it did.
    uint64_t aboveStamp = ~uint64_t{0};
    uint64_t bodyEpoch = 0;
};

namespace {

ProxyInfo* InfoOf(const btCollisionObject* o) {
    return o ? static_cast<ProxyInfo*>(o->getUserPointer()) : nullptr;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// [SECTION] Shapes

} // namespace

// A box's face data costs about as much to build as a whole physics step of a level: a level's
// many boxes of few sizes share one shape per size, kept for the world's lifetime (later levels
// reuse the same pieces). Shapes are never changed once built, so sharing is safe.
struct BulletWorld::ShapeCache {
    struct Key {
        float x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            uint32_t b[3];
            std::memcpy(b, &k, sizeof b);
            return (size_t(b[0]) * 73856093u) ^ (size_t(b[1]) * 19349663u) ^ (size_t(b[2]) * 83492791u);
        }
    };
    std::unordered_map<Key, std::shared_ptr<btBoxShape>, Hash> boxes;
    btConvexPolyhedron cube;
    bool hasCube = false;
    size_t built = 0;

    std::shared_ptr<btBoxShape> Box(Vec3 half) {
        const Key key{half.x, half.y, half.z};
        if (auto found = boxes.find(key); found != boxes.end()) return found->second;
        // Boxes fitted to merged meshes come in a new size every level: once the table is full, the
        // sizes no collider uses any more go, so a long run keeps only what it needs. Sizes still in
        // use stay, however many there are.
        if (boxes.size() >= kMaxBoxes)
            std::erase_if(boxes, [](const auto& entry) { return entry.second.use_count() == 1; });
        auto box = std::make_shared<btBoxShape>(ToBt(half));
        float minHalf = std::min(half.x, std::min(half.y, half.z));
        // Bullet rounds a box's corners by its margin; keep small boxes boxy.
        box->setMargin(std::min(0.04f, 0.2f * minHalf));
        // With face data on both sides, hulls resting on boxes are clipped face against face;
        // without it they sink and rock under strong gravity. Box-box and sphere-box pairs have
        // their own algorithms and do not pay for it.
        if (!hasCube) {
            cube = UnitCubePolyhedron();
            hasCube = true;
        }
        btConvexPolyhedron faces = ScaledBoxPolyhedron(cube, ToBt(half));
        box->setPolyhedralFeatures(faces);
        ++built;
        boxes.emplace(key, box);
        return box;
    }
    static constexpr size_t kMaxBoxes = 256;
};

namespace {

Vec3 BoxHalfExtents(const ColliderShape& d, Vec3 scale) {
    Vec3 half = Scale(Abs(d.size), Abs(scale)) * 0.5f;
    return Max(half, Vec3{1e-4f, 1e-4f, 1e-4f});
}

BuiltShape BuildShape(const ColliderShape& d, Vec3 scale, bool allowTriangles, Log& log,
                      const std::string& owner, BulletWorld::ShapeCache& cache) {
    BuiltShape out;
    Vec3 s = Abs(scale);
    switch (d.kind) {
    case ColliderShape::Kind::Box: {
        Vec3 half = BoxHalfExtents(d, scale);
        out.innerRadius = std::min(half.x, std::min(half.y, half.z));
        out.shape = cache.Box(half);
        break;
    }
    case ColliderShape::Kind::Sphere: {
        float r = std::max(std::fabs(d.radius) * MaxComponent(s), 1e-4f);
        out.shape = std::make_unique<btSphereShape>(r);
        out.innerRadius = r;
        break;
    }
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(d.direction, 0, 2);
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = std::max(std::fabs(d.radius) * across, 1e-4f);
        float h = std::max(std::fabs(d.height) * s[axis], 2.0f * r);
        if (axis == 0)
            out.shape = std::make_unique<btCapsuleShapeX>(r, h - 2.0f * r);
        else if (axis == 1)
            out.shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
        else
            out.shape = std::make_unique<btCapsuleShapeZ>(r, h - 2.0f * r);
        out.innerRadius = r;
        break;
    }
    case ColliderShape::Kind::TriangleMesh:
        if (allowTriangles && d.mesh && d.mesh->TriangleCount() > 0) {
            const Mesh& m = *d.mesh;
            auto tris = std::make_unique<btTriangleMesh>(true, false);
            int added = 0;
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
                if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
                tris->addTriangle(ToBt(Scale(m.positions[a], scale)), ToBt(Scale(m.positions[b], scale)),
                                  ToBt(Scale(m.positions[c], scale)), false);
                ++added;
            }
            if (added == 0) break;
            out.shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
            out.triangles = std::move(tris);
            break;
        }
        if (!allowTriangles && d.mesh)
            log.Warning("MeshCollider on \"" + owner +
                        "\": a dynamic body cannot use a triangle mesh; using its convex hull");
        [[fallthrough]];
    case ColliderShape::Kind::ConvexMesh:
        if (d.mesh && !d.mesh->positions.empty()) {
            auto hull = std::make_unique<btConvexHullShape>();
            Vec3 lo = Scale(d.mesh->positions[0], scale);
            Vec3 hi = lo;
            for (const Vec3& p : d.mesh->positions) {
                Vec3 q = Scale(p, scale);
                lo = Min(lo, q);
                hi = Max(hi, q);
                hull->addPoint(ToBt(q), false);
            }
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            Vec3 ext = (hi - lo) * 0.5f;
            float inner = std::max(1e-4f, std::min(ext.x, std::min(ext.y, ext.z)));
            // A hull's margin grows it outwards; keep it small next to the hull.
            hull->setMargin(std::min(0.04f, 0.25f * inner));
            // See the box above; big hulls skip it, their face data would cost more than it saves.
            if (hull->getNumPoints() <= 64) hull->initializePolyhedralFeatures();
            out.innerRadius = inner;
            out.shape = std::move(hull);
        }
        break;
    }
    return out;
}

} // namespace

// [SECTION] World

// Decides which pairs Bullet looks at; called only when two bounding boxes start to overlap.
struct BulletWorld::Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        // Static with static, and a body with its own trigger volumes, never report anything.
        if (a->body == b->body) return false;
        // Two solid non-dynamic objects would never be pushed apart.
        if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
        return true;
    }
};

BulletWorld::BulletWorld(const PhysicsSettings& settings, Log& log) : log_(log), gravity_(settings.gravity) {
    for (int i = 0; i < kMaxLayers; ++i)
        masks_[static_cast<size_t>(i)] = settings.CollisionMask(i);
    shapes_ = std::make_unique<ShapeCache>();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Balls on the track, grains in the bowls and bullets on the castle are spheres on boxes.
    // Bullet leaves its exact sphere-box test switched off by default (it answers a little
    // differently from the general convex test at corners) and runs GJK instead, which costs a
    // third of a grains step; the exact test is the better answer for us.
    auto sphereBox = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    auto boxSphere = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere.get());
    sphereBox_ = std::move(sphereBox);
    boxSphere_ = std::move(boxSphere);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<Filter>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // Sync updates the bounds of the static objects it moves; the rest stay put.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    world_->getSolverInfo().m_numIterations = settings.solverIterations;
}

size_t BulletWorld::BoxShapesBuilt() const {
    return shapes_->built;
}

size_t BulletWorld::BoxShapesKept() const {
    return shapes_->boxes.size();
}

BulletWorld::~BulletWorld() {
    // Bullet's world touches its objects when it goes, so they leave it first.
    for (auto& c : colliders_) {
        if (c->object) world_->removeCollisionObject(c->object.get());
        c->col->record_ = nullptr;
        c->col->world_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rb->record_ = nullptr;
        b->rb->world_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    world_.reset();
}

void BulletWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet only tells awake bodies; sleeping ones must fall the same way when they wake.
    for (auto& b : bodies_)
        if (b->body && !b->rb->kinematic_ && b->rb->useGravity_) b->body->setGravity(ToBt(g));
}

void BulletWorld::SetSolverIterations(int n) {
    world_->getSolverInfo().m_numIterations = std::max(1, n);
}

void BulletWorld::SetLayerMasks(const PhysicsSettings& settings) {
    for (int i = 0; i < kMaxLayers; ++i)
        masks_[static_cast<size_t>(i)] = settings.CollisionMask(i);
    for (auto& b : bodies_)
        if (b->inWorld) SetFilter(*b->body, b->layer);
    for (auto& c : colliders_)
        if (c->object) SetFilter(*c->object, c->layer);
}

void BulletWorld::SetFilter(btCollisionObject& obj, int layer) {
    btBroadphaseProxy* proxy = obj.getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
    proxy->m_collisionFilterMask = static_cast<int>(masks_[static_cast<size_t>(layer)]);
    // Pairs are filtered when they form; a new proxy makes Bullet look at every pair again.
    world_->refreshBroadphaseProxy(&obj);
}

int BulletWorld::ObjectCount() const {
    return world_->getNumCollisionObjects();
}

// [SECTION] Components

void BulletWorld::AddRigidbody(Rigidbody& rb) {
    ++bodyEpoch_;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rec->transform = &rb.GetTransform();
    rec->index = bodies_.size();
    rec->info.id = nextId_++;
    rec->info.body = rec.get();
    rec->info.dynamic = !rb.kinematic_;
    rb.record_ = rec.get();
    rb.pending_ |= Rigidbody::kProps;
    bodies_.push_back(std::move(rec));
    // Colliders below may have belonged to the world or to an outer body until now.
    for (Collider* c : rb.GetObject().GetComponentsInChildren<Collider>(true))
        if (c->record_) c->record_->needsAttach = true;
}

void BulletWorld::RemoveRigidbody(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    ++bodyEpoch_;
    for (ColliderRecord* m : rec->members)
        if (m) {
            m->member = false;
            m->body = nullptr;
            m->needsAttach = true;
        }
    for (ColliderRecord* t : rec->triggers) {
        t->body = nullptr;
        t->info.body = nullptr;
        t->needsAttach = true;
        // Now static: its pairs with other static geometry end.
        if (t->object) world_->refreshBroadphaseProxy(t->object.get());
    }
    if (rec->inWorld) world_->removeRigidBody(rec->body.get());
    removed_.push_back(rec->info.id);
    rb.record_ = nullptr;
    size_t i = rec->index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
}

void BulletWorld::AddCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRecord>();
    rec->col = &c;
    rec->transform = &c.GetTransform();
    rec->index = colliders_.size();
    rec->info.id = nextId_++;
    rec->info.collider = rec.get();
    c.record_ = rec.get();
    c.shapeDirty_ = true;
    colliders_.push_back(std::move(rec));
}

void BulletWorld::RemoveCollider(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) return;
    DetachFromBody(*rec);
    DestroyOwnObject(*rec);
    c.record_ = nullptr;
    size_t i = rec->index;
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
    colliders_.pop_back();
}

void BulletWorld::DetachFromBody(ColliderRecord& rec) {
    if (!rec.body) return;
    if (rec.member) {
        // Null, not erased: contact points name compound children by index until the rebuild.
        std::replace(rec.body->members.begin(), rec.body->members.end(), &rec,
                     static_cast<ColliderRecord*>(nullptr));
        rec.body->shapeDirty = true;
    } else {
        auto& list = rec.body->triggers;
        list.erase(std::remove(list.begin(), list.end(), &rec), list.end());
    }
    rec.body = nullptr;
    rec.member = false;
    rec.info.body = nullptr;
}

void BulletWorld::DestroyOwnObject(ColliderRecord& rec) {
    if (!rec.object) return;
    world_->removeCollisionObject(rec.object.get());
    removed_.push_back(rec.info.id);
    rec.object.reset();
    rec.shape = {};
    // The next object this collider gets is a different one as far as reports go.
    rec.info.id = nextId_++;
}

// The record of the nearest enabled Rigidbody on this object or above it.
BodyRecord* BulletWorld::BodyAbove(const Transform& t) {
    for (const Transform* p = &t; p; p = p->Parent())
        for (auto& comp : p->GetObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_) return rb->record_;
    return nullptr;
}

// Which body the collider belongs to, decided again whenever its place in the hierarchy changes.
void BulletWorld::Attach(ColliderRecord& rec) {
    Collider& c = *rec.col;
    BodyRecord* target = BodyAbove(c.GetTransform());
    bool wantMember = target && !c.isTrigger_;
    bool same = rec.body == target && rec.member == wantMember &&
                (wantMember || (rec.object && rec.info.trigger == c.isTrigger_));
    rec.needsAttach = false;
    rec.parent = c.GetTransform().Parent();
    c.triggerDirty_ = false;
    if (same) return;

    DetachFromBody(rec);
    DestroyOwnObject(rec);
    rec.body = target;
    rec.member = wantMember;
    if (wantMember) {
        target->members.push_back(&rec);
        target->shapeDirty = true;
        c.shapeDirty_ = false;
    } else {
        if (target) target->triggers.push_back(&rec);
        CreateOwnObject(rec);
    }
}

// Builds the collider's own object, or gives the existing one a new shape: the object keeps its
// identity, so a trigger that is resized while something is inside reports no exit.
void BulletWorld::CreateOwnObject(ColliderRecord& rec) {
    Collider& c = *rec.col;
    Transform& t = c.GetTransform();
    ColliderShape desc = c.Shape();
    rec.scale = t.LossyScale();
    c.shapeDirty_ = false;
    rec.version = t.Version();
    BuiltShape built = BuildShape(desc, rec.scale, true, log_, c.GetObject().Name(), *shapes_);
    if (!built.shape) { // nothing to collide with (a mesh collider without a mesh)
        DestroyOwnObject(rec);
        return;
    }
    if (rec.object)
        world_->removeCollisionObject(rec.object.get());
    else
        rec.object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *rec.object;
    obj.setCollisionShape(built.shape.get());
    rec.shape = std::move(built); // the old shape goes only now that nothing points at it

    rec.offset = btTransform(btQuaternion::getIdentity(), ToBt(Scale(desc.center, rec.scale)));
    rec.info.body = rec.body;
    rec.info.trigger = c.isTrigger_;
    rec.info.dynamic = false;
    obj.setUserPointer(&rec.info);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj.setCollisionFlags(flags);
    btTransform pose = PoseOf(t) * rec.offset;
    obj.setWorldTransform(pose);
    obj.setInterpolationWorldTransform(pose);
    rec.layer = c.GetObject().Layer();
    world_->addCollisionObject(&obj, static_cast<int>(1u << rec.layer),
                               static_cast<int>(masks_[static_cast<size_t>(rec.layer)]));
    // Awake for its first step so that pairs with sleeping bodies get looked at once.
    obj.setActivationState(ACTIVE_TAG);
    rec.moved = true;
    rec.version = t.Version();
}

// [SECTION] Sync

void BulletWorld::Sync(bool step, float stepSeconds) {
    // Colliders first, so that bodies rebuild with the right members.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRecord& rec = *colliders_[i];
        Collider& c = *rec.col;
        const Transform& ct = *rec.transform;
        if (rec.needsAttach || c.triggerDirty_ || ct.Parent() != rec.parent) {
            Attach(rec);
        } else if (!rec.member && ct.Version() != rec.version) {
            // Reparenting anything above it moves it too (the version counts that): it may have
            // joined a body or left its own. Merely moving, with the same ancestors and no body
            // come or gone since, it cannot have.
            uint64_t above = 0;
            for (const Transform* at = &ct; at; at = at->Parent())
                above += at->ParentVersion();
            if (above != rec.aboveStamp || bodyEpoch_ != rec.bodyEpoch) {
                rec.aboveStamp = above;
                rec.bodyEpoch = bodyEpoch_;
                if (rec.body ? !ct.IsChildOf(&rec.body->rb->GetTransform()) : BodyAbove(ct) != nullptr)
                    Attach(rec);
            }
        }
        if (rec.member && c.shapeDirty_) {
            rec.body->shapeDirty = true;
            c.shapeDirty_ = false;
        }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& rec = *bodies_[i];
        Rigidbody& rb = *rec.rb;
        Transform& t = *rec.transform;
        if (rec.shapeDirty || (rb.pending_ & Rigidbody::kProps)) {
            RebuildBody(rec);
        } else if (t.Version() != rec.version) {
            if (!NearlySame(t.LossyScale(), rec.scale))
                RebuildBody(rec);
            else
                TeleportBody(rec);
        }
        if (rec.compound) UpdateCompoundChildren(rec);
        if (int layer = rb.GetObject().Layer(); layer != rec.layer) {
            rec.layer = layer;
            SetFilter(*rec.body, layer);
        }
        if (!step) continue;
        // Most bodies have nothing queued: they only note their velocity before the step.
        if (rb.pending_ == 0)
            rec.preStepVelocity = rec.info.dynamic ? FromBt(rec.body->getLinearVelocity()) : Vec3{};
        else
            ApplyMotion(rec, stepSeconds);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRecord& rec = *colliders_[i];
        if (rec.member) continue;
        // Most volumes and static pieces stand still: one look at what could have changed.
        const Collider& c = *rec.col;
        if (!c.shapeDirty_ && !rec.moved && rec.transform->Version() == rec.version &&
            c.GetObject().Layer() == rec.layer)
            continue;
        SyncOwnObject(rec, step);
    }
}

void BulletWorld::SyncOwnObject(ColliderRecord& rec, bool step) {
    Collider& c = *rec.col;
    Transform& t = c.GetTransform();
    if (c.shapeDirty_ || (t.Version() != rec.version && !NearlySame(t.LossyScale(), rec.scale))) {
        CreateOwnObject(rec);
        return;
    }
    if (!rec.object) return;
    bool movedNow = false;
    if (t.Version() != rec.version) {
        rec.version = t.Version();
        btTransform pose = PoseOf(t) * rec.offset;
        if (!NearlySame(pose, rec.object->getWorldTransform())) {
            rec.object->setWorldTransform(pose);
            rec.object->setInterpolationWorldTransform(pose);
            // A moved trigger is awake for the step, and the step brings the bounds of every
            // awake object up to date before it looks for pairs: doing it here too would search
            // the broadphase twice. Solid pieces keep theirs current now, for the swept tests the
            // step makes before that.
            if (!step || !rec.info.trigger) world_->updateSingleAabb(rec.object.get());
            movedNow = true;
        }
    }
    // A moving volume stays awake so that it notices sleeping bodies; a still one costs nothing.
    if (movedNow != rec.moved) rec.object->setActivationState(movedNow ? ACTIVE_TAG : ISLAND_SLEEPING);
    rec.moved = movedNow;
    if (int layer = c.GetObject().Layer(); layer != rec.layer) {
        rec.layer = layer;
        SetFilter(*rec.object, layer);
    }
}

void BulletWorld::RebuildBody(BodyRecord& rec) {
    Rigidbody& rb = *rec.rb;
    Transform& t = rb.GetTransform();
    if (rec.inWorld) {
        world_->removeRigidBody(rec.body.get());
        rec.inWorld = false;
    }
    rec.members.erase(std::remove(rec.members.begin(), rec.members.end(), nullptr), rec.members.end());

    // Keep the old shapes alive until the body points at the new ones.
    BuiltShape oldSingle = std::move(rec.single);
    std::unique_ptr<btCompoundShape> oldCompound = std::move(rec.compound);
    std::vector<BuiltShape> oldChildren = std::move(rec.children);
    rec.single = {};
    rec.children.clear();

    const bool dynamic = !rb.kinematic_;
    rec.scale = t.LossyScale();
    btCollisionShape* shape = nullptr;
    float inner = 0.0f;
    rec.offset.setIdentity();
    rec.hasOffset = false;
    if (rec.members.size() == 1 && &rec.members[0]->col->GetObject() == &rb.GetObject()) {
        ColliderRecord& m = *rec.members[0];
        ColliderShape desc = m.col->Shape();
        rec.single = BuildShape(desc, rec.scale, !dynamic, log_, rb.GetObject().Name(), *shapes_);
        shape = rec.single.shape.get();
        inner = rec.single.innerRadius;
        Vec3 center = Scale(desc.center, rec.scale);
        if (center.SqrLength() > 0.0f) {
            rec.offset.setOrigin(ToBt(center));
            rec.hasOffset = true;
        }
        m.scale = rec.scale;
    } else if (!rec.members.empty()) {
        rec.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rec.members.size()));
        inner = 1e30f;
        for (ColliderRecord* m : rec.members) {
            Transform& ct = m->col->GetTransform();
            ColliderShape desc = m->col->Shape();
            m->scale = ct.LossyScale();
            BuiltShape built =
                BuildShape(desc, m->scale, !dynamic, log_, m->col->GetObject().Name(), *shapes_);
            if (!built.shape)
                built.shape = std::make_unique<btEmptyShape>();
            else
                inner = std::min(inner, built.innerRadius);
            m->childPose = RelativePose(ct, t, desc.center);
            rec.compound->addChildShape(m->childPose, built.shape.get());
            rec.children.push_back(std::move(built));
        }
        if (inner > 1e29f) inner = 0.0f;
        shape = rec.compound.get();
    }
    if (!shape) {
        if (!rec.empty) rec.empty = std::make_unique<btEmptyShape>();
        shape = rec.empty.get();
    }
    rec.offsetInverse = rec.offset.inverse();

    float mass = dynamic ? rb.mass_ : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        if (shape == rec.empty.get())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    if (!rec.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        rec.body = std::make_unique<btRigidBody>(info);
        rec.body->setUserPointer(&rec.info);
    } else {
        rec.body->setCollisionShape(shape);
        rec.body->setMassProps(mass, inertia);
        rec.body->updateInertiaTensor();
    }
    btRigidBody& body = *rec.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    rec.info.dynamic = dynamic;

    // Our drag d takes d·dt of the speed away per step, as the content means it; Bullet keeps
    // (1 - c)^dt of it, and c = 1 - e^-d matches the two.
    body.setDamping(1.0f - std::exp(-rb.drag_), 1.0f - std::exp(-rb.angularDrag_));
    body.setSleepingThresholds(rb.sleepLinear_, rb.sleepAngular_);
    body.setRollingFriction(rb.rollingFriction_);
    body.setSpinningFriction(rb.rollingFriction_);
    if (dynamic && rb.detection_ == CollisionDetectionMode::ContinuousSpeculative && inner > 0.0f) {
        body.setCcdMotionThreshold(inner);
        body.setCcdSweptSphereRadius(0.8f * inner);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }

    btTransform pose = PoseOf(t) * rec.offset;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(dynamic ? ToBt(rb.velocity_) : btVector3(0, 0, 0));
    body.setAngularVelocity(dynamic ? ToBt(rb.angularVelocity_) : btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.clearForces();

    rec.layer = rb.GetObject().Layer();
    world_->addRigidBody(&body, static_cast<int>(1u << rec.layer),
                         static_cast<int>(masks_[static_cast<size_t>(rec.layer)]));
    if (rb.useGravity_ && dynamic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (!dynamic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (rb.sleeping_ && !(rb.pending_ & Rigidbody::kWake)) {
        body.forceActivationState(ISLAND_SLEEPING);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
        rb.sleeping_ = false;
    }
    rec.awake = body.isActive();
    rec.inWorld = true;
    rec.shapeDirty = false;
    rec.version = t.Version();
    rb.pending_ &= ~Rigidbody::kProps;
}

void BulletWorld::TeleportBody(BodyRecord& rec) {
    Transform& t = rec.rb->GetTransform();
    btTransform pose = PoseOf(t) * rec.offset;
    rec.version = t.Version();
    btRigidBody& body = *rec.body;
    if (NearlySame(pose, body.getWorldTransform())) return;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    if (rec.info.dynamic) body.activate(true);
    world_->updateSingleAabb(&body);
}

// Children that moved relative to their body (an animated arm) move within the compound.
void BulletWorld::UpdateCompoundChildren(BodyRecord& rec) {
    const Transform& bodyTransform = rec.rb->GetTransform();
    bool changed = false;
    for (size_t i = 0; i < rec.members.size(); ++i) {
        ColliderRecord* m = rec.members[i];
        if (!m) continue;
        Transform& ct = m->col->GetTransform();
        // One walk up to the body: whether it is still below it, and whether anything on the way
        // changed its local pose (local versions only grow, so an unchanged sum means none did).
        uint64_t chain = 0;
        const Transform* at = &ct;
        for (; at && at != &bodyTransform; at = at->Parent())
            chain += at->LocalVersion();
        if (!at) {
            m->needsAttach = true; // an object between the two was moved elsewhere
            continue;
        }
        // The body's own scale changing rebuilds the whole shape (Sync), so only the way down
        // from it matters here.
        if (m->chainValid && chain == m->chain && !m->col->shapeDirty_) continue;
        if (!NearlySame(ct.LossyScale(), m->scale)) {
            rec.shapeDirty = true; // picked up on the next sync
            continue;
        }
        btTransform pose = RelativePose(ct, bodyTransform, m->col->Shape().center);
        m->chain = chain;
        m->chainValid = true;
        if (NearlySame(pose, m->childPose)) continue;
        m->childPose = pose;
        rec.compound->updateChildTransform(static_cast<int>(i), pose, false);
        changed = true;
    }
    if (changed) {
        rec.compound->recalculateLocalAabb();
        rec.body->activate(true);
        world_->updateSingleAabb(rec.body.get());
    }
}

void BulletWorld::ApplyMotion(BodyRecord& rec, float stepSeconds) {
    Rigidbody& rb = *rec.rb;
    btRigidBody& body = *rec.body;
    const uint32_t pending = rb.pending_;
    const bool dynamic = rec.info.dynamic;
    rec.preStepVelocity = dynamic ? FromBt(body.getLinearVelocity()) : Vec3{};

    if (pending & (Rigidbody::kMovePos | Rigidbody::kMoveRot)) {
        Transform& t = rb.GetTransform();
        Vec3 p = (pending & Rigidbody::kMovePos) ? rb.movePosition_ : t.Position();
        Quat q = (pending & Rigidbody::kMoveRot) ? rb.moveRotation_ : t.Rotation();
        btTransform before = body.getWorldTransform();
        t.SetPositionAndRotation(p, q);
        rec.version = t.Version();
        rec.knownPosition = p;
        rec.knownRotation = q;
        rec.knownVersion = rec.version;
        btTransform target = btTransform(ToBt(q), ToBt(p)) * rec.offset;
        body.setWorldTransform(target);
        if (dynamic) {
            body.setInterpolationWorldTransform(target);
            body.activate(true);
            world_->updateSingleAabb(&body);
        } else {
            // The interpolation pose still holds where the body was: Bullet derives the velocity
            // of the move from the two and pushes what is in the way with it.
            rec.preStepVelocity = FromBt(target.getOrigin() - before.getOrigin()) / stepSeconds;
        }
    }
    if (dynamic) {
        if (pending & Rigidbody::kVelocity) body.setLinearVelocity(ToBt(rb.velocity_));
        if (pending & Rigidbody::kAngular) body.setAngularVelocity(ToBt(rb.angularVelocity_));
        if (pending & Rigidbody::kForces) {
            body.applyCentralForce(ToBt(rb.force_));
            body.applyTorque(ToBt(rb.torque_));
            body.applyCentralImpulse(ToBt(rb.impulse_));
            body.applyTorqueImpulse(ToBt(rb.torqueImpulse_));
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(rb.velocityChange_));
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.angularVelocityChange_) +
                                    ToBt(rb.angularAcceleration_) * stepSeconds);
        }
        if (pending & Rigidbody::kSleep) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(ISLAND_SLEEPING);
            rb.sleeping_ = true;
        } else if (pending & Rigidbody::kWake) {
            body.activate(true);
            rb.sleeping_ = false;
        }
        if (pending & (Rigidbody::kVelocity | Rigidbody::kForces))
            rec.preStepVelocity = FromBt(body.getLinearVelocity());
    }
    if (pending & Rigidbody::kForces) {
        rb.force_ = rb.torque_ = rb.angularAcceleration_ = {};
        rb.impulse_ = rb.torqueImpulse_ = rb.velocityChange_ = rb.angularVelocityChange_ = {};
    }
    rb.pending_ = 0;
}

// [SECTION] Step

void BulletWorld::Step(float stepSeconds) {
    // No substeps: the frame loop already runs one fixed step per call.
    world_->stepSimulation(stepSeconds, 0, stepSeconds);
}

void BulletWorld::WriteBack() {
    for (auto& recPtr : bodies_) {
        BodyRecord& rec = *recPtr;
        if (!rec.inWorld) continue;
        Rigidbody& rb = *rec.rb;
        const btRigidBody& body = *rec.body;
        if (!rec.info.dynamic) {
            rb.velocity_ = FromBt(body.getLinearVelocity());
            rb.angularVelocity_ = FromBt(body.getAngularVelocity());
            continue;
        }
        bool active = body.isActive();
        // One last write when a body falls asleep, none while it sleeps.
        if (!active && !rec.awake) continue;
        rec.awake = active;
        btTransform pose =
            rec.hasOffset ? body.getWorldTransform() * rec.offsetInverse : body.getWorldTransform();
        Transform& t = rb.GetTransform();
        rec.knownPosition = FromBt(pose.getOrigin());
        rec.knownRotation = FromBt(pose.getRotation());
        t.SetPositionAndRotation(rec.knownPosition, rec.knownRotation);
        rec.version = t.Version();
        rec.knownVersion = rec.version;
        rb.velocity_ = active ? FromBt(body.getLinearVelocity()) : Vec3{};
        rb.angularVelocity_ = active ? FromBt(body.getAngularVelocity()) : Vec3{};
        rb.sleeping_ = !active;
    }
}

void BulletWorld::BeginStepPoses() {
    for (auto& recPtr : bodies_) {
        BodyRecord& rec = *recPtr;
        rec.stepFromValid = rec.hasStepPose && rec.inWorld && rec.transform->Version() == rec.drawnVersion;
    }
}

void BulletWorld::RecordStepPoses() {
    for (auto& recPtr : bodies_) {
        BodyRecord& rec = *recPtr;
        if (!rec.inWorld) {
            rec.hasStepPose = false;
            continue;
        }
        const Transform& t = *rec.transform;
        // A body asleep through the whole step is where it was: no transform work for it.
        if (rec.stepFromValid && t.Version() == rec.drawnVersion) {
            rec.fromPosition = rec.toPosition;
            rec.fromRotation = rec.toRotation;
            continue;
        }
        const bool known = rec.knownVersion == t.Version();
        Vec3 p = known ? rec.knownPosition : t.Position();
        Quat q = known ? rec.knownRotation : t.Rotation();
        // Teleported by game code, or new: it starts from where it is now, with nothing to blend.
        rec.fromPosition = rec.stepFromValid ? rec.toPosition : p;
        rec.fromRotation = rec.stepFromValid ? rec.toRotation : q;
        rec.toPosition = p;
        rec.toRotation = q;
        rec.drawnVersion = t.Version();
        rec.hasStepPose = true;
    }
}

void BulletWorld::PublishDrawnPoses(float fraction) {
    for (auto& recPtr : bodies_) {
        BodyRecord& rec = *recPtr;
        Transform& t = *rec.transform;
        if (!rec.inWorld || !rec.hasStepPose || t.Version() != rec.drawnVersion ||
            (rec.fromPosition == rec.toPosition && rec.fromRotation == rec.toRotation)) {
            t.ClearDrawnPose();
            continue;
        }
        t.SetDrawnPose(Lerp(rec.fromPosition, rec.toPosition, fraction),
                       Slerp(rec.fromRotation, rec.toRotation, fraction));
    }
}

// [SECTION] Reports

Collider* BulletWorld::ColliderOf(const ProxyInfo& info, int childIndex) const {
    if (info.collider) return info.collider->col;
    if (!info.body) return nullptr;
    const auto& members = info.body->members;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < members.size() &&
        members[static_cast<size_t>(childIndex)])
        return members[static_cast<size_t>(childIndex)]->col;
    for (ColliderRecord* m : members)
        if (m) return m->col;
    return nullptr;
}

bool BulletWorld::IsCurrent(const Collider& c, uint32_t id) const {
    const ColliderRecord* rec = c.record_;
    if (!rec) return false;
    if (rec->member) return rec->body && rec->body->inWorld && rec->body->info.id == id;
    return rec->object && rec->info.id == id;
}

Rigidbody* BulletWorld::BodyOf(const Collider& c) const {
    const ColliderRecord* rec = c.record_;
    if (!rec || rec->needsAttach) return c.AttachedRigidbody();
    if (!rec->body) return nullptr;
    Rigidbody* rb = rec->body->rb;
    return rb->IsActiveAndEnabled() ? rb : c.AttachedRigidbody();
}

bool BulletWorld::WasRemoved(uint32_t id) const {
    return std::find(removed_.begin(), removed_.end(), id) != removed_.end();
}

void BulletWorld::Emit(std::vector<PhysicsEvent>& out, PhysicsEvent::Kind kind, const PairState& pair,
                       const void* manifoldPtr) {
    PhysicsEvent& e = out.emplace_back();
    e.kind = kind;
    e.idA = pair.idLo;
    e.idB = pair.idHi;
    e.a = pair.lo;
    e.b = pair.hi;
    if (kind != PhysicsEvent::Kind::CollisionEnter || !manifoldPtr) return;
    const auto& m = *static_cast<const btPersistentManifold*>(manifoldPtr);
    const ProxyInfo* i0 = InfoOf(m.getBody0());
    const ProxyInfo* i1 = InfoOf(m.getBody1());
    const bool aIs0 = i0->id == pair.idLo;
    const ProxyInfo* ia = aIs0 ? i0 : i1;
    const ProxyInfo* ib = aIs0 ? i1 : i0;
    e.velocityA = ia->body ? ia->body->preStepVelocity : Vec3{};
    e.velocityB = ib->body ? ib->body->preStepVelocity : Vec3{};
    Vec3 impulse;
    int n = std::min(m.getNumContacts(), 4);
    for (int j = 0; j < n; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        Vec3 normal = FromBt(pt.m_normalWorldOnB) * (aIs0 ? 1.0f : -1.0f);
        e.contacts[static_cast<size_t>(j)] = {
            FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal, pt.getDistance()};
        impulse += normal * pt.getAppliedImpulse();
    }
    e.contactCount = n;
    e.impulseOnA = impulse;
}

void BulletWorld::CollectEvents(std::vector<PhysicsEvent>& out) {
    candidates_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const ProxyInfo* a = InfoOf(m->getBody0());
        const ProxyInfo* b = InfoOf(m->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        bool touching = false;
        for (int j = 0; j < n && !touching; ++j) {
            float d = m->getContactPoint(j).getDistance();
            touching = trigger ? d < 0.0f : d <= kTouchSlop;
        }
        if (touching) candidates_.push_back({PairKey(a->id, b->id), static_cast<uint32_t>(i)});
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    // Both lists are sorted by key: one merge finds what began, what goes on and what ended.
    // The two pair lists trade places every step; growing both with room to spare keeps a busy
    // scene from allocating on most of its steps.
    const size_t most = pairs_.size() + candidates_.size();
    if (nextPairs_.capacity() < most) {
        nextPairs_.reserve(2 * most);
        pairs_.reserve(2 * most);
    }
    nextPairs_.clear();
    size_t p = 0;
    size_t c = 0;
    while (p < pairs_.size() || c < candidates_.size()) {
        if (c < candidates_.size() && c > 0 && candidates_[c].key == candidates_[c - 1].key) {
            ++c; // a second manifold for the same pair (Bullet's predictive one)
            continue;
        }
        const bool takeOld =
            c == candidates_.size() || (p < pairs_.size() && pairs_[p].key < candidates_[c].key);
        if (takeOld) {
            const PairState& old = pairs_[p++];
            if (old.trigger && !WasRemoved(old.idLo) && !WasRemoved(old.idHi))
                Emit(out, PhysicsEvent::Kind::TriggerExit, old, nullptr);
            continue;
        }
        const Candidate& cand = candidates_[c++];
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(static_cast<int>(cand.order));
        const ProxyInfo* i0 = InfoOf(m->getBody0());
        const ProxyInfo* i1 = InfoOf(m->getBody1());
        const btManifoldPoint& first = m->getContactPoint(0);
        const bool zeroIsLo = i0->id < i1->id;
        const ProxyInfo& infoLo = zeroIsLo ? *i0 : *i1;
        const ProxyInfo& infoHi = zeroIsLo ? *i1 : *i0;
        const int childLo = zeroIsLo ? first.m_index0 : first.m_index1;
        const int childHi = zeroIsLo ? first.m_index1 : first.m_index0;
        const uint32_t idLo = infoLo.id;
        const uint32_t idHi = infoHi.id;
        if (p < pairs_.size() && pairs_[p].key == cand.key) {
            // A compound member that was switched off hands the pair to another member; while
            // both still stand for their objects, there is nothing to look up.
            const PairState& old = pairs_[p];
            const bool loKept = old.lo && IsCurrent(*old.lo, idLo);
            const bool hiKept = old.hi && IsCurrent(*old.hi, idHi);
            Collider* lo = loKept ? nullptr : ColliderOf(infoLo, childLo);
            Collider* hi = hiKept ? nullptr : ColliderOf(infoHi, childHi);
            if ((!loKept && !lo) || (!hiKept && !hi)) continue;
            PairState& kept = nextPairs_.emplace_back(std::move(pairs_[p++]));
            if (!loKept) kept.lo = Ref<Collider>(lo);
            if (!hiKept) kept.hi = Ref<Collider>(hi);
            if (kept.trigger) Emit(out, PhysicsEvent::Kind::TriggerStay, kept, nullptr);
            continue;
        }
        Collider* lo = ColliderOf(infoLo, childLo);
        Collider* hi = ColliderOf(infoHi, childHi);
        if (!lo || !hi) continue;
        const bool trigger = i0->trigger || i1->trigger;
        PairState& fresh = nextPairs_.emplace_back(
            PairState{cand.key, idLo, idHi, Ref<Collider>(lo), Ref<Collider>(hi), trigger});
        Emit(out, trigger ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::CollisionEnter, fresh, m);
    }
    pairs_.swap(nextPairs_);
    removed_.clear();
}

// [SECTION] Queries

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return false;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || obj->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return f;
    }

    uint32_t layerMask;
    bool hitTriggers;
    int childIndex = -1;
};

} // namespace

bool BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                          bool hitTriggers, RaycastHit& hit) {
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0.0f || !(maxDistance > 0.0f)) return false;
    float length = std::min(maxDistance, kUnlimitedRayLength);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * length);
    RayCallback cb(from, to, layerMask, hitTriggers);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const ProxyInfo* info = InfoOf(cb.m_collisionObject);
    if (!info) return false;
    int child = cb.m_collisionObject->getCollisionShape()->isCompound() ? cb.childIndex : -1;
    Collider* c = ColliderOf(*info, child);
    if (!c) return false;
    hit.collider = c;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

} // namespace eng
