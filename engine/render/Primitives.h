// Procedural meshes with the low-poly look of the game. Pure CPU; each call builds a fresh mesh
// (share the pointer between renderers so that they batch).
//
// Sizes follow the usual editor primitives so that content authored against them keeps its scale:
// a unit cube, a sphere of diameter 1, cylinder and capsule 2 high and 1 wide, a 10 x 10 plane.
// Every shape is centred on its local origin (the diamond on its girdle), Y up. Triangles wind so that
// Cross(b - a, c - a) points out of the surface (what Mesh::RecalculateNormals assumes).
#pragma once

#include "engine/core/Mesh.h"

namespace eng {
namespace Primitives {

// Cube of edge `size`, flat faces, each face mapped to the whole 0..1 UV square.
MeshPtr Cube(float size = 1.0f);
// Box with different edge lengths; UVs per face as Cube.
MeshPtr Box(Vec3 size);
// UV sphere; smooth normals by default. segments around (>= 3), rings from pole to pole (>= 2).
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16, bool smooth = true);
// Icosphere: 0 subdivisions is the 20-face icosahedron; flat normals give the faceted gem look.
MeshPtr IcoSphere(float radius = 0.5f, int subdivisions = 1, bool smooth = false);
// Cylinder along Y with flat caps and smooth sides.
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24, bool smoothSides = true);
// Capsule along Y; height includes the two half-sphere caps (height >= 2 * radius).
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
// Plane in XZ facing +Y, `subdivisions` quads along each side.
MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
// Quad in XY facing -Z (towards a default camera), UV 0..1.
MeshPtr Quad(float width = 1.0f, float height = 1.0f);
// Diamond: a `sides`-sided double pyramid with flat facets, origin on the girdle; the top and
// bottom apex heights are measured from it (a cut gem has a short crown and a deep pavilion).
MeshPtr Octahedron(float radius = 0.5f, float topHeight = 0.5f, float bottomHeight = 0.5f, int sides = 4);
// Cone along Y, base at -height/2, apex at +height/2; flat base, smooth or faceted side.
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24, bool smoothSides = true);

// [Simplify] A coarse copy by vertex clustering: vertices falling into the same cell of a grid
// with `cellsAcross` cells along the longest side merge; collapsed triangles go. Keeps the winding,
// not the normals or UVs (recomputed smooth). For shadow casters and far views.
MeshPtr Simplified(const Mesh& mesh, int cellsAcross = 6);

} // namespace Primitives
} // namespace eng
