// Merging many mesh instances into one mesh (the carried dust of a level becomes a handful of
// meshes instead of hundreds of bodies), cleaning it up for the GPU, and fitting a box to it.
#pragma once

#include "engine/core/Mesh.h"

#include <span>

namespace eng {

class BoxCollider;

// One source of a merge: a mesh, where it goes, and which of its sub-meshes (-1: all).
struct CombineInstance {
    const Mesh* mesh = nullptr;
    Mat4 transform; // mesh space to the merged mesh's space, e.g. parent.WorldToLocal × LocalToWorld
    int subMeshIndex = -1;
};

class MeshCombiner {
  public:
    // Positions and normals are transformed (normals by the inverse transpose, so non-uniform
    // scale keeps them perpendicular; mirroring flips the winding back to counter-clockwise),
    // uvs copied, indices offset (32-bit). The result has normals or uvs only if every source has
    // them. With mergeSubMeshes one sub-mesh covers everything, else there is one per source
    // sub-mesh, in order. Null meshes and bad indices are skipped.
    static Mesh Combine(std::span<const CombineInstance> instances, bool mergeSubMeshes = true);

    // Welds identical vertices, then reorders triangles (per sub-mesh) for the vertex cache and
    // vertices for fetch locality. The picture it draws does not change.
    static void Optimize(Mesh& mesh);

    // Gives the box the centre and size of the mesh's bounds (in the collider object's space when
    // the mesh is drawn by that object).
    static void FitBoxCollider(BoxCollider& box, const Mesh& mesh);
};

} // namespace eng
