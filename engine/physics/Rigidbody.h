// A rigid body: makes its object move under gravity, forces and contacts (dynamic), or move only
// where game code puts it while still pushing dynamic bodies (kinematic).
//
// Shape: the enabled, non-trigger colliders on this object and on children that have no nearer
// Rigidbody. One collider on the body's own object is used directly; several colliders, or one on
// a child, form one compound shape (the body then collides with its own object's layer). Triggers
// under a body keep their own volume and follow their transform; they report that body as theirs.
//
// Units: world units, seconds, mass in kilograms-like units; angular values in radians per second.
// Commands (velocities, forces, moves) are applied on the next physics step; what you read is the
// state after the last step, or the value you set since.
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;
struct BodyRecord;

class Rigidbody : public Component {
  public:
    // [SECTION] Kind and material of the motion
    float Mass() const { return mass_; }
    void SetMass(float mass); // clamped to at least 1e-6
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Per-second velocity losses (0 = none; 0.05 for angular by default).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Resistance to rolling and spinning on what it rests on (0 = none). A sphere standing in for
    // a faceted grain needs a little (0.05) to come to rest, and sleep, where the grain would.
    float RollingFriction() const { return rollingFriction_; }
    void SetRollingFriction(float coefficient);
    // ContinuousSpeculative keeps small fast bodies from tunnelling through thin walls.
    CollisionDetectionMode DetectionMode() const { return detection_; }
    void SetDetectionMode(CollisionDetectionMode mode);

    // [SECTION] Pose: the object's transform; setting it teleports the body on the next step.
    Vec3 Position() const { return GetTransform().Position(); }
    void SetPosition(Vec3 p) { GetTransform().SetPosition(p); }
    Quat Rotation() const { return GetTransform().Rotation(); }
    void SetRotation(Quat q) { GetTransform().SetRotation(q); }
    // Moves the body to the target during the next step. A kinematic body moved this way sweeps
    // dynamic bodies along with the velocity of the move and reports that velocity afterwards;
    // a dynamic body is teleported.
    void MovePosition(Vec3 target);
    void MoveRotation(Quat target);

    // [SECTION] Velocity
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 v);
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 radiansPerSecond);
    // Ignored by kinematic bodies.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // [SECTION] Sleeping: a body that stays slower than both thresholds (units/s and rad/s, 0.1
    // each unless set) for two seconds sleeps until something touches or moves it; sleeping
    // bodies cost next to nothing.
    bool IsSleeping() const { return sleeping_; }
    void WakeUp();
    void Sleep();
    float SleepLinearThreshold() const { return sleepLinear_; }
    float SleepAngularThreshold() const { return sleepAngular_; }
    void SetSleepThresholds(float linear, float angular);

  protected:
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class BulletWorld;
    friend class PhysicsWorld;

    enum Pending : uint32_t {
        kProps = 1u << 0, // mass, kinematic, gravity, drag, detection, thresholds
        kVelocity = 1u << 1,
        kAngular = 1u << 2,
        kForces = 1u << 3,
        kMovePos = 1u << 4,
        kMoveRot = 1u << 5,
        kWake = 1u << 6,
        kSleep = 1u << 7,
    };

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float rollingFriction_ = 0.0f;
    float sleepLinear_ = 0.1f;
    float sleepAngular_ = 0.1f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool sleeping_ = false;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    uint32_t pending_ = kProps;

    Vec3 velocity_;
    Vec3 angularVelocity_;
    // Accumulated until the next step.
    Vec3 force_;
    Vec3 torque_;
    Vec3 angularAcceleration_;
    Vec3 impulse_;
    Vec3 torqueImpulse_;
    Vec3 velocityChange_;
    Vec3 angularVelocityChange_;
    Vec3 movePosition_;
    Quat moveRotation_;
};

} // namespace eng
