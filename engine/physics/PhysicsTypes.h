// Plain data shared by the physics components and queries: force modes, detection modes, contact
// points, collision reports and ray-cast hits. No behaviour lives here.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <cstdint>

namespace eng {

class Collider;
class Rigidbody;

// [SECTION] Constants
inline constexpr int kMaxLayers = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// What "unlimited" means for a ray: far beyond any level, short enough for float precision.
inline constexpr float kUnlimitedRayLength = 100000.0f;

// [SECTION] Enums
enum class ForceMode {
    Force,          // newtons-like: mass × units/s², spread over the step
    Acceleration,   // units/s², spread over the step, mass ignored
    Impulse,        // mass × units/s, applied at once
    VelocityChange, // units/s, applied at once, mass ignored
};

enum class CollisionDetectionMode {
    Discrete,             // cheapest; fast small bodies can pass through thin walls
    ContinuousSpeculative // sweeps the body's motion each step so it stops at the first wall
};

enum class QueryTriggerInteraction {
    Collide, // queries hit trigger volumes too
    Ignore,
};

// [SECTION] Reports
struct ContactPoint {
    Vec3 point;       // world space, halfway between the two surfaces
    Vec3 normal;      // unit, pointing from the other collider towards this one
    float separation; // negative while penetrating
};

// Handed to OnCollisionEnter; the pointers are valid during the call only.
struct Collision {
    Collider* collider = nullptr;   // the other object's collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, or null for static geometry
    Vec3 relativeVelocity;          // this body's velocity minus the other's, just before the contact
    Vec3 impulse;                   // total impulse the solver applied to this side in the step
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};
};

// [SECTION] Queries
struct RaycastHit {
    Collider* collider = nullptr; // valid until the next physics step or structural change
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f; // world units from the ray's origin
};

} // namespace eng
