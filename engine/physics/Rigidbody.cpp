/*
 * Gathers what game code asks of a rigid body and marks it in pending_, without touching the
 * simulation from the setters. Properties and move targets keep the last value set, while forces
 * and torques add up in separate accumulators by mode. OnEnable joins the PhysicsWorld if there is
 * one, and OnDisable leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace eng {

void Rigidbody::SetMass(float mass) {
    // Keeps the mass above zero, so that 0 or a negative value becomes 1e-6.
    mass_ = std::max(mass, 1e-6f);
    pending_ |= kProps;
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same value again raises no flag and so causes no property update.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    pending_ |= kProps;
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    pending_ |= kProps;
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    pending_ |= kProps;
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    pending_ |= kProps;
}

void Rigidbody::SetRollingFriction(float coefficient) {
    rollingFriction_ = std::max(coefficient, 0.0f);
    pending_ |= kProps;
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
    if (detection_ == mode) return;
    detection_ = mode;
    pending_ |= kProps;
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    sleepLinear_ = std::max(linear, 0.0f);
    sleepAngular_ = std::max(angular, 0.0f);
    pending_ |= kProps;
}

void Rigidbody::MovePosition(Vec3 target) {
    movePosition_ = target;
    pending_ |= kMovePos;
}

void Rigidbody::MoveRotation(Quat target) {
    // Normalised because only a unit quaternion is a pure rotation.
    moveRotation_ = target.Normalized();
    pending_ |= kMoveRot;
}

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = v;
    pending_ |= kVelocity | kWake;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    pending_ |= kAngular | kWake;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        force_ += force;
        break;
    case ForceMode::Acceleration:
        // Multiplying by mass gives a force, so both modes share one accumulator: 10 units/s² on
        // mass 2 adds 20. The mass at the time of the call counts; a later SetMass does not
        // rescale it.
        force_ += force * mass_;
        break;
    case ForceMode::Impulse:
        impulse_ += force;
        break;
    case ForceMode::VelocityChange:
        velocityChange_ += force;
        break;
    }
    pending_ |= kForces | kWake;
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        torque_ += torque;
        break;
    case ForceMode::Acceleration:
        // Kept apart from torque_, since converting it would take the body's inertia and not just
        // its mass.
        angularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        torqueImpulse_ += torque;
        break;
    case ForceMode::VelocityChange:
        angularVelocityChange_ += torque;
        break;
    }
    pending_ |= kForces | kWake;
}

void Rigidbody::WakeUp() {
    // WakeUp and Sleep each clear the other's flag, so the later of the two calls wins.
    pending_ = (pending_ & ~kSleep) | kWake;
}

void Rigidbody::Sleep() {
    pending_ = (pending_ & ~kWake) | kSleep;
}

void Rigidbody::OnEnable() {
    // Null when no PhysicsWorld exists yet; its constructor then picks up bodies that are already
    // enabled.
    world_ = Ctx().Find<PhysicsWorld>();
    if (world_) world_->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    // A body out of the simulation stands where it truly is, also in the picture.
    GetTransform().ClearDrawnPose();
    if (world_) world_->RemoveRigidbody(*this);
    world_ = nullptr;
}

} // namespace eng
