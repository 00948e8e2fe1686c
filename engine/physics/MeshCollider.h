// A collider made from a mesh: its convex hull (any body) or its triangles (static geometry and
// kinematic bodies only; a moving dynamic body falls back to the hull and says so in the log).
// The collider keeps the mesh alive; after editing the mesh's arrays, call SetMesh again.
#pragma once

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
  public:
    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    ColliderShape Shape() const override;

  private:
    MeshPtr mesh_;
    bool convex_ = false;
};

} // namespace eng
