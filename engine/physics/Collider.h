// The base of every 3D collider component. A collider with no enabled Rigidbody on its object or
// above it is static geometry; otherwise it belongs to the nearest such body (see Rigidbody.h for
// how several colliders form one body). A trigger collider reports overlaps instead of colliding.
//
// Switching a collider off (SetEnabled(false), deactivating or destroying its object) takes it out
// of the simulation at once; shape and trigger changes take effect on the next step or query.
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

#include <string_view>

namespace eng {

class Mesh;
class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

// What a collider's shape is, in its object's local space before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Kind kind = Kind::Box;
    Vec3 center;                // offset from the object's origin
    Vec3 size{1, 1, 1};         // Box: full edge lengths
    float radius = 0.5f;        // Sphere, Capsule
    float height = 2.0f;        // Capsule: tip to tip, radius included
    int direction = 1;          // Capsule axis: 0 X, 1 Y, 2 Z
    const Mesh* mesh = nullptr; // ConvexMesh, TriangleMesh
};

class Collider : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The nearest active, enabled Rigidbody on this object or its parents; null for static geometry.
    Rigidbody* AttachedRigidbody() const;
    bool CompareTag(std::string_view tag) const { return GetObject().CompareTag(tag); }

    virtual ColliderShape Shape() const = 0;

  protected:
    Collider() = default;
    void OnEnable() final;
    void OnDisable() final;
    // Subclasses call this whenever a field that Shape() reads changes.
    void MarkShapeChanged() { shapeDirty_ = true; }

  private:
    friend class BulletWorld;
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
    bool isTrigger_ = false;
    bool shapeDirty_ = true;
    bool triggerDirty_ = false;
};

} // namespace eng
