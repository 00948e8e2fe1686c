// Face data of box shapes without Bullet's hull search. Bullet derives a box's polyhedron as the
// convex hull of its corners and then searches for an inner box by small steps, which costs about
// a million instructions per box; a level loads dozens of boxes. Every box is a cube scaled along
// its axes, so the cube's polyhedron, built by Bullet once, scales to any box exactly. Private to
// engine/physics (includes Bullet).
#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

namespace eng {

// The polyhedron Bullet builds for the cube of half extent 1.
btConvexPolyhedron UnitCubePolyhedron();
// `cube` (from UnitCubePolyhedron) scaled to half extents `half`: the same corners, faces and
// edges as Bullet's own, with an inner box no larger than the box itself.
btConvexPolyhedron ScaledBoxPolyhedron(const btConvexPolyhedron& cube, const btVector3& half);

} // namespace eng
