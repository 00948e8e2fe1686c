/*
 * Derives bounds and smooth normals from the vertex positions and triangle indices.
 */
#include "engine/core/Mesh.h"

namespace eng {

Vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box.
    Vec3 m = positions[0];
    for (const Vec3& p : positions)
        m = Min(m, p);
    return m;
}

Vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return {};
    Vec3 m = positions[0];
    for (const Vec3& p : positions)
        m = Max(m, p);
    return m;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the triangle's area, so adding it unnormalised lets
        // larger triangles weigh more.
        Vec3 n = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals)
        n = n.Normalized();
    MarkChanged();
}

} // namespace eng
