// engine/physics: the table of contents. Rigid bodies, colliders, trigger volumes, layers and the
// collision matrix, ray casts, 2D point queries and mesh merging, on Bullet (which only
// BulletWorld.cpp sees).
//
//   PhysicsWorld.h     the subsystem: settings, the step and its order, reports, ray casts
//   PhysicsSettings.h  layer names, collision matrix, gravity, solver iterations; the JSON loader
//   LayerMask.h        layer names and masks as game code asks for them
//   PhysicsTypes.h     force and detection modes, Collision, ContactPoint, RaycastHit
//   Rigidbody.h        dynamic and kinematic bodies: mass, velocities, forces, moves, sleeping
//   Collider.h         the collider base: trigger switch, attached body, tag comparison
//   BoxCollider.h, SphereCollider.h, CapsuleCollider.h, MeshCollider.h   the 3D shapes
//   Collider2D.h, BoxCollider2D.h, CircleCollider2D.h   flat shapes for point queries
//   Physics2D.h        the 2D point query (what lies under a touch)
//   MeshCombiner.h     merging mesh instances into one mesh, optimising it, fitting a box to it
//
// Units: world units (the game's), seconds, degrees in transforms, radians per second for
// angular velocities. The simulation runs in fixed steps of Time::FixedDeltaTime (0.02 s).
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshCombiner.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
