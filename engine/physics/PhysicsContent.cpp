/*
 * Makes the physics components known to a ComponentRegistry under text names, so that content can
 * pick a type and set its fields by string. Each property pairs a name with a getter and a setter,
 * which means loaded values go through the same clamping and change flags as calls from game code.
 * The 3D shapes build on Collider and the 2D ones on Collider2D, and each base is registered ahead
 * of the types that inherit from it.
 */
#include "engine/physics/PhysicsContent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Physics.h"

namespace eng {

void RegisterPhysicsComponents(ComponentRegistry& r) {
    // Registered ahead of Rigidbody, whose collisionDetection property has this enum type.
    r.RegisterEnum<CollisionDetectionMode>(
        "CollisionDetectionMode", {{"Discrete", CollisionDetectionMode::Discrete},
                                   {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
    // Values arrive through the setters, so a mass of 0 is stored as 1e-6, and setting velocity
    // also raises the body's wake flag.
    r.Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic)
        .Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
        .Property("rollingFriction", &Rigidbody::RollingFriction, &Rigidbody::SetRollingFriction)
        .Property("collisionDetection", &Rigidbody::DetectionMode, &Rigidbody::SetDetectionMode)
        .Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity);

    // isTrigger is declared once here; the shapes below take it over through Inherits instead of
    // repeating it.
    r.Register<Collider>("Collider").Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger);
    r.Register<BoxCollider>("BoxCollider")
        .Inherits<Collider>()
        .Property("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
    r.Register<SphereCollider>("SphereCollider")
        .Inherits<Collider>()
        .Property("center", &SphereCollider::Center, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    r.Register<CapsuleCollider>("CapsuleCollider")
        .Inherits<Collider>()
        .Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
    r.Register<MeshCollider>("MeshCollider")
        .Inherits<Collider>()
        .Property("mesh", &MeshCollider::GetMesh, &MeshCollider::SetMesh)
        .Property("convex", &MeshCollider::Convex, &MeshCollider::SetConvex);

    // The 2D family keeps its placement in the base as offset, whereas the box, sphere and capsule
    // above each declare their own center.
    r.Register<Collider2D>("Collider2D").Property("offset", &Collider2D::Offset, &Collider2D::SetOffset);
    r.Register<BoxCollider2D>("BoxCollider2D")
        .Inherits<Collider2D>()
        .Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize);
    r.Register<CircleCollider2D>("CircleCollider2D")
        .Inherits<Collider2D>()
        .Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius);
}

} // namespace eng
