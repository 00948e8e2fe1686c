// The physics subsystem: owns the simulation and steps it in the frame loop.
//
//   Result<PhysicsSettings> settings = PhysicsSettings::Load("content/settings/physics.json");
//   if (!settings) ctx.GetLog().Error(settings.Error().ToString());
//   ctx.Add<PhysicsWorld>(ctx, settings ? *settings : PhysicsSettings());
//
// Add it before creating physics components (components created earlier are picked up when it is
// constructed). Each PhysicsStep(0.02) of the frame loop runs, in this order:
//   1. sync: new, changed and moved bodies and colliders, layer changes, queued velocities,
//      forces and MovePosition/MoveRotation targets reach the simulation;
//   2. one simulation step of exactly `stepSeconds`;
//   3. dynamic bodies' poses and velocities are written back to their transforms and components;
//   4. trigger enter/stay/exit and collision-enter reports collected during the step are delivered,
//      to live, active components only (see "Reports" below).
// After the frame's updates each moving body (dynamic or kinematic) gets a drawn pose between its
// last two step poses (Transform::SetDrawnPose), which the renderer shows.
// Game code never runs inside the simulation, so hooks may create, move, disable or destroy
// anything; such changes take effect on the next step.
//
// Reports, for each pair of colliders where at least one side has a Rigidbody and their layers
// collide:
//   OnTriggerEnter  the first step a collider overlaps a trigger
//   OnTriggerStay   every later step while it still does
//   OnTriggerExit   the first step it no longer does
//   OnCollisionEnter the first step two solid colliders touch (at least one body dynamic)
// Each goes to the components of both colliders' objects and, where a collider belongs to a body
// on another object, to that object too. A collider that is disabled, deactivated or destroyed
// gets no further report and causes none. A compound body reports per body, naming the collider
// that made the first contact.
#pragma once

#include "engine/core/Context.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <vector>

namespace eng {

class BulletWorld;
class Collider;
class Collider2D;
class Rigidbody;
struct PhysicsEvent;

class PhysicsWorld : public Subsystem {
  public:
    explicit PhysicsWorld(Context& ctx, PhysicsSettings settings = PhysicsSettings());
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // [SECTION] Settings, changeable at any time; they apply from the next step.
    const PhysicsSettings& Settings() const { return settings_; }
    Vec3 Gravity() const { return settings_.gravity; }
    void SetGravity(Vec3 unitsPerSecondSquared);
    // Contact solver passes per step for every body (1 is cheap and soft, 6 is firm stacking).
    int SolverIterations() const { return settings_.solverIterations; }
    void SetSolverIterations(int iterations);
    // Changes the collision matrix; pairs already touching are re-checked on the next step.
    void SetLayersCollide(int layerA, int layerB, bool collide);

    // [SECTION] Stepping
    void PhysicsStep(float stepSeconds) override;
    // After the frame's updates: every body that moved in the last step is drawn part-way between
    // its last two step poses, by how far the frame has come towards the next step, so motion
    // looks even at any display rate. Its transform keeps the true pose for game code.
    void AfterUpdates() override;
    // Brings moved transforms and changed colliders into the simulation now; queries do this
    // themselves.
    void SyncTransforms();

    // [SECTION] Queries
    // The closest collider on a layer in `layerMask` along the ray from `origin` in `direction`
    // (any length; normalised here) within `maxDistance` world units. Colliders the origin starts
    // inside are not hit.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimitedRayLength,
                 uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // See Physics2D::OverlapPoint.
    Collider2D* OverlapPoint2D(Vec2 worldPoint, uint32_t layerMask = kAllLayers) const;

    // [SECTION] Counters for tests and benchmarks
    int BodyCount() const;            // enabled Rigidbody components in the simulation
    int SimulatedObjectCount() const; // objects the simulation holds (bodies, static and trigger volumes)
    int StepCount() const { return steps_; }
    // Box shapes the simulation has built: one per distinct size, however many colliders share it.
    int BoxShapesBuilt() const;
    // Box shapes held now: sizes in use, plus unused ones up to a few hundred before those are let go.
    int BoxShapesKept() const;

  private:
    friend class Collider;
    friend class Collider2D;
    friend class Rigidbody;

    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddCollider2D(Collider2D& c);
    void RemoveCollider2D(Collider2D& c);
    void Deliver();

    Context& ctx_;
    PhysicsSettings settings_;
    std::unique_ptr<BulletWorld> backend_;
    std::vector<PhysicsEvent> events_;
    std::vector<Collider2D*> colliders2D_;
    int steps_ = 0;
};

} // namespace eng
