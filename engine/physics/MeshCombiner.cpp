/*
 * Merges transformed meshes into one, tidies a mesh for drawing and sizes a box collider from mesh
 * bounds. Combine makes two passes: the first decides which attributes the sources can all supply
 * and how much to reserve, the second appends vertices and then rewritten triangles. Optimize
 * welds first, reorders triangles next and vertices last, because each stage works on the
 * numbering left by the one before. Both finish with MarkChanged, since they write the mesh's
 * arrays directly.
 */
#include "engine/physics/MeshCombiner.h"

#include "engine/physics/BoxCollider.h"

#include <meshoptimizer.h>

#include <cmath>
#include <type_traits>

namespace eng {

namespace {

// The upper 3×3 of the inverse transpose, column-major, for normals.
void NormalMatrix(const Mat4& m, float out[9]) {
    Mat4 inv = m.Inverse();
    // Row r, column c of the transpose is inv.At(c, r); a scale of (2, 1, 1) yields the diagonal
    // (0.5, 1, 1).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[c * 3 + r] = inv.At(c, r);
}

// Cofactor expansion along the top row. Combine uses only the sign: scale (-1, 1, 1) gives -1 and
// counts as mirrored, while (-1, -1, 1) gives 1 and does not.
float Determinant3(const Mat4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

} // namespace

Mesh MeshCombiner::Combine(std::span<const CombineInstance> instances, bool mergeSubMeshes) {
    Mesh out;
    out.name = "Combined Mesh";
    bool allNormals = true;
    bool allUvs = true;
    size_t vertexTotal = 0;
    size_t indexTotal = 0;
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) continue;
        // One source without a full set drops the attribute for the whole result, because the
        // arrays must stay parallel to positions.
        allNormals = allNormals && ci.mesh->normals.size() == ci.mesh->positions.size();
        allUvs = allUvs && ci.mesh->uvs.size() == ci.mesh->positions.size();
        vertexTotal += ci.mesh->positions.size();
        indexTotal += ci.mesh->indices.size();
    }
    out.positions.reserve(vertexTotal);
    out.indices.reserve(indexTotal);
    if (allNormals) out.normals.reserve(vertexTotal);
    if (allUvs) out.uvs.reserve(vertexTotal);

    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) continue;
        const Mesh& m = *ci.mesh;
        // Taken before this mesh's vertices are added: after a 4-vertex mesh, the next one's index
        // 2 becomes 6.
        const uint32_t base = static_cast<uint32_t>(out.positions.size());
        for (const Vec3& p : m.positions)
            out.positions.push_back(ci.transform.MultiplyPoint3x4(p));
        if (allNormals) {
            float n[9];
            NormalMatrix(ci.transform, n);
            for (const Vec3& v : m.normals)
                out.normals.push_back(Vec3{n[0] * v.x + n[3] * v.y + n[6] * v.z,
                                           n[1] * v.x + n[4] * v.y + n[7] * v.z,
                                           n[2] * v.x + n[5] * v.y + n[8] * v.z}
                                          .Normalized());
        }
        if (allUvs) out.uvs.insert(out.uvs.end(), m.uvs.begin(), m.uvs.end());

        const bool mirrored = Determinant3(ci.transform) < 0.0f;
        std::vector<SubMesh> ranges = m.subMeshes;
        // A mesh without sub-meshes is treated as one range over all its indices.
        if (ranges.empty()) ranges.push_back({0, static_cast<uint32_t>(m.indices.size())});
        for (size_t s = 0; s < ranges.size(); ++s) {
            // The mesh's vertices were all copied above even if one sub-mesh is chosen; Optimize
            // drops the unreferenced ones.
            if (ci.subMeshIndex >= 0 && static_cast<size_t>(ci.subMeshIndex) != s) continue;
            const uint32_t start = static_cast<uint32_t>(out.indices.size());
            const SubMesh& r = ranges[s];
            // Added as size_t so the sum cannot wrap at 32 bits, then cut to the array; a range of
            // 6 over 5 indices yields one triangle.
            const size_t end = std::min<size_t>(size_t(r.indexStart) + r.indexCount, m.indices.size());
            for (size_t i = r.indexStart; i + 3 <= end; i += 3) {
                uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
                // The whole triangle goes, so the output stays a multiple of three.
                if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
                if (mirrored) std::swap(b, c);
                out.indices.push_back(base + a);
                out.indices.push_back(base + b);
                out.indices.push_back(base + c);
            }
            // Pushed even when the range produced no triangles, so the order still matches the
            // selected source sub-meshes.
            if (!mergeSubMeshes)
                out.subMeshes.push_back({start, static_cast<uint32_t>(out.indices.size()) - start});
        }
    }
    if (mergeSubMeshes) out.subMeshes.push_back({0, static_cast<uint32_t>(out.indices.size())});
    out.MarkChanged();
    return out;
}

void MeshCombiner::Optimize(Mesh& mesh) {
    const size_t vertexCount = mesh.positions.size();
    if (vertexCount == 0 || mesh.indices.empty()) return;
    const bool hasNormals = mesh.normals.size() == vertexCount;
    const bool hasUvs = mesh.uvs.size() == vertexCount;

    meshopt_Stream streams[3];
    size_t streamCount = 0;
    streams[streamCount++] = {mesh.positions.data(), sizeof(Vec3), sizeof(Vec3)};
    if (hasNormals) streams[streamCount++] = {mesh.normals.data(), sizeof(Vec3), sizeof(Vec3)};
    if (hasUvs) streams[streamCount++] = {mesh.uvs.data(), sizeof(Vec2), sizeof(Vec2)};

    std::vector<unsigned int> remap(vertexCount);
    // Vertices merge only when all streams match bit for bit, so a hard edge with two normals
    // keeps both copies. Unreferenced vertices get no slot, so unique can be smaller than
    // vertexCount even without duplicates.
    const size_t unique = meshopt_generateVertexRemapMulti(
        remap.data(), mesh.indices.data(), mesh.indices.size(), vertexCount, streams, streamCount);
    std::vector<uint32_t> indices(mesh.indices.size());
    meshopt_remapIndexBuffer(indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
    auto remapStream = [&](auto& data) {
        using T = typename std::decay_t<decltype(data)>::value_type;
        std::vector<T> dst(unique);
        meshopt_remapVertexBuffer(dst.data(), data.data(), vertexCount, sizeof(T), remap.data());
        data.swap(dst);
    };
    remapStream(mesh.positions);
    if (hasNormals) remapStream(mesh.normals);
    if (hasUvs) remapStream(mesh.uvs);

    // Triangles move only within their sub-mesh, so each keeps its material.
    std::vector<SubMesh> ranges = mesh.subMeshes;
    if (ranges.empty()) ranges.push_back({0, static_cast<uint32_t>(indices.size())});
    for (const SubMesh& r : ranges) {
        // A range reaching past the index array keeps its triangle order.
        if (r.indexCount == 0 || size_t(r.indexStart) + r.indexCount > indices.size()) continue;
        meshopt_optimizeVertexCache(indices.data() + r.indexStart, indices.data() + r.indexStart,
                                    r.indexCount, unique);
    }

    // Numbers vertices by first use in the final triangle order, which is why it must follow the
    // cache pass.
    std::vector<unsigned int> fetch(unique);
    const size_t used =
        meshopt_optimizeVertexFetchRemap(fetch.data(), indices.data(), indices.size(), unique);
    meshopt_remapIndexBuffer(indices.data(), indices.data(), indices.size(), fetch.data());
    auto fetchStream = [&](auto& data) {
        using T = typename std::decay_t<decltype(data)>::value_type;
        std::vector<T> dst(unique);
        meshopt_remapVertexBuffer(dst.data(), data.data(), unique, sizeof(T), fetch.data());
        dst.resize(used);
        data.swap(dst);
    };
    fetchStream(mesh.positions);
    if (hasNormals) fetchStream(mesh.normals);
    if (hasUvs) fetchStream(mesh.uvs);
    mesh.indices.swap(indices);
    mesh.MarkChanged();
}

void MeshCombiner::FitBoxCollider(BoxCollider& box, const Mesh& mesh) {
    Vec3 lo = mesh.BoundsMin();
    Vec3 hi = mesh.BoundsMax();
    // Bounds from (-1, 0, 0) to (3, 2, 2) give centre (1, 1, 1) and size (4, 2, 2).
    box.SetCenter((lo + hi) * 0.5f);
    box.SetSize(hi - lo);
}

} // namespace eng
