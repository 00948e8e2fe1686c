// Mesh data shared by the renderer (which uploads it) and physics (which builds shapes from it and
// merges instances). CPU-side only; modules keep their own GPU or collision copies keyed by Version().
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // empty or one per position
    std::vector<Vec2> uvs;          // empty or one per position
    std::vector<uint32_t> indices;  // triangles; Cross(b - a, c - a) points outwards
    std::vector<SubMesh> subMeshes; // empty means one sub-mesh covering every index

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Axis-aligned bounds in mesh space (zero box when empty).
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Call after editing the arrays so that GPU and collision copies are rebuilt.
    void MarkChanged() { ++version_; }
    uint64_t Version() const { return version_; }

  private:
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace eng
