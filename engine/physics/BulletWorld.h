// The Bullet backend of PhysicsWorld: the only code of the engine that talks to Bullet (its
// source file and BoxPolyhedron's are the ones that include Bullet's headers). Private to
// engine/physics.
//
// It mirrors components into Bullet objects: one rigid body per enabled Rigidbody, one static or
// trigger object per collider that is not part of a body's solid shape. Components only raise
// flags (Rigidbody::pending_, Collider::shapeDirty_); Sync() reads them, so nothing here runs while
// game code is half-way through changing an object.
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace eng {

class Collider;
class Log;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;
struct ProxyInfo;

// One report collected after a step, delivered by PhysicsWorld. Contacts and velocities are seen
// from side a (normals point towards a).
struct PhysicsEvent {
    enum class Kind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    uint32_t idA = 0, idB = 0; // the simulation objects, to drop reports about removed ones
    Ref<Collider> a, b;
    Vec3 velocityA, velocityB; // linear, just before the step
    Vec3 impulseOnA;
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};
};

class BulletWorld {
  public:
    BulletWorld(const PhysicsSettings& settings, Log& log);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // [SECTION] Settings
    void SetGravity(Vec3 g);
    void SetSolverIterations(int n);
    // Re-filters every object after the collision matrix changed.
    void SetLayerMasks(const PhysicsSettings& settings);

    // [SECTION] Components: Add* only records; the Bullet objects appear at the next Sync. Remove*
    // deletes them at once.
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);

    // [SECTION] Stepping
    // Structure, poses and layers; with `step`, also the queued motion commands of the bodies.
    void Sync(bool step, float stepSeconds);
    void Step(float stepSeconds);
    void WriteBack();
    // Around a step: keep each body's pose after the previous step and after this one.
    void BeginStepPoses();
    void RecordStepPoses();
    // Gives every body that moved in the last step the pose `fraction` of the way from its
    // previous step pose to its current one, as what is drawn this frame.
    void PublishDrawnPoses(float fraction);
    // Appends this step's reports; pairs are compared with the previous step's.
    void CollectEvents(std::vector<PhysicsEvent>& out);
    // Whether `c` is still the collider that simulation object `id` stood for.
    bool IsCurrent(const Collider& c, uint32_t id) const;
    // The body `c` belongs to as the simulation holds it: Collider::AttachedRigidbody without the
    // walk up the hierarchy, for reports (falls back to the walk while `c` awaits its next sync).
    Rigidbody* BodyOf(const Collider& c) const;

    // [SECTION] Queries
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
                 RaycastHit& hit);

    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int ObjectCount() const;

    // Box shapes built so far (each size once); for tests and benchmarks.
    size_t BoxShapesBuilt() const;
    size_t BoxShapesKept() const;

    struct ShapeCache;

  private:
    struct PairState {
        uint64_t key;
        uint32_t idLo, idHi;
        Ref<Collider> lo, hi;
        bool trigger;
    };
    struct Candidate { // a touching manifold: its pair's key and its index in the dispatcher
        uint64_t key;
        uint32_t order;
    };

    static BodyRecord* BodyAbove(const Transform& t);
    void Attach(ColliderRecord& rec);
    void DetachFromBody(ColliderRecord& rec);
    void CreateOwnObject(ColliderRecord& rec);
    void DestroyOwnObject(ColliderRecord& rec);
    void SyncOwnObject(ColliderRecord& rec, bool step);
    void RebuildBody(BodyRecord& rec);
    void TeleportBody(BodyRecord& rec);
    void UpdateCompoundChildren(BodyRecord& rec);
    void ApplyMotion(BodyRecord& rec, float stepSeconds);
    void SetFilter(btCollisionObject& obj, int layer);
    Collider* ColliderOf(const ProxyInfo& info, int childIndex) const;
    void Emit(std::vector<PhysicsEvent>& out, PhysicsEvent::Kind kind, const PairState& pair,
              const void* manifold);
    bool WasRemoved(uint32_t id) const;

    Log& log_;
    std::array<uint32_t, kMaxLayers> masks_{};
    Vec3 gravity_;
    uint32_t nextId_ = 1;
    uint64_t bodyEpoch_ = 1; // counts bodies added and removed

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    struct Filter;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::unique_ptr<ShapeCache> shapes_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<uint32_t> removed_; // objects removed since the last CollectEvents
    std::vector<PairState> pairs_;  // touching pairs after the last step, sorted by key
    std::vector<PairState> nextPairs_;
    std::vector<Candidate> candidates_;
};

} // namespace eng
