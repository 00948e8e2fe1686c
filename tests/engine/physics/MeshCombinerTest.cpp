/*
 * Checks that several meshes can be merged into one under a matrix each, that welding duplicate
 * vertices leaves the drawn triangles alone, and that a box collider fitted to a merged mesh
 * carries a ball. Nearly all the cases start from the same four-vertex quad, so expected positions
 * and indices can be worked out by hand. Results are compared as vertex data, or as sorted
 * triangles or face normals where vertex order may differ or winding matters. The last case alone
 * steps the physics world.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace eng::test;

namespace {

// A unit quad in the XY plane facing -Z (towards a camera looking along +Z), four corners shared.
Mesh Quad() {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    m.normals.assign(4, {0, 0, -1});
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The order 0, 2, 1 makes the cross product of the edges, (1,1,0) × (1,0,0), come out as
    // (0,0,-1), so the winding agrees with the stored normals.
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

using Triangle = std::array<Vec3, 3>;

// Triangles as position triples, each rotated to start at its smallest corner, sorted: what a
// mesh draws, whatever its vertex order.
std::vector<Triangle> Drawn(const Mesh& m) {
    auto less = [](const Vec3& a, const Vec3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    std::vector<Triangle> out;
    // The i + 2 bound leaves out an incomplete triple at the end, and an empty index list gives no
    // triangles.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Triangle t{m.positions[m.indices[i]], m.positions[m.indices[i + 1]], m.positions[m.indices[i + 2]]};
        auto first = std::min_element(t.begin(), t.end(), less);
        // Rotating keeps the cyclic order of the corners, and with it the winding. Sorting them
        // would make a flipped triangle look equal to the right one.
        std::rotate(t.begin(), first, t.end());
        out.push_back(t);
    }
    // Compares corner by corner and returns false for equal triangles, as std::sort requires of
    // its ordering.
    std::sort(out.begin(), out.end(), [&](const Triangle& a, const Triangle& b) {
        for (int k = 0; k < 3; ++k) {
            if (less(a[k], b[k])) return true;
            if (less(b[k], a[k])) return false;
        }
        return false;
    });
    return out;
}

// Works from index order and ignores the stored normals, so reversed winding flips the sign of the
// result.
Vec3 FaceNormal(const Mesh& m, size_t tri) {
    Vec3 a = m.positions[m.indices[tri * 3]], b = m.positions[m.indices[tri * 3 + 1]],
         c = m.positions[m.indices[tri * 3 + 2]];
    return Cross(b - a, c - a).Normalized();
}

} // namespace

TEST(MeshCombiner, MergesInstancesWithTheirMatricesIntoOneSubMesh) {
    Mesh quad = Quad();
    const CombineInstance parts[] = {
        {&quad, Mat4::Translate({10, 0, 0})},
        {&quad, Mat4::TRS({0, 5, 0}, Quat::Identity(), {2, 3, 1})},
    };
    Mesh merged = MeshCombiner::Combine(parts, true);
    ASSERT_EQ(merged.VertexCount(), 8u);
    ASSERT_EQ(merged.indices.size(), 12u);
    // Corner 2 is (1,1,0). The first part moves it by 10 to (11,1,0). In the second it becomes
    // vertex 4 + 2 = 6, scaled to (2,3,0) and then raised by 5 to (2,8,0).
    EXPECT_EQ(merged.positions[2], (Vec3{11, 1, 0}));
    EXPECT_EQ(merged.positions[6], (Vec3{2, 8, 0}));
    EXPECT_EQ(merged.indices[6], 4u) << "the second instance's indices follow its own vertices";
    ASSERT_EQ(merged.subMeshes.size(), 1u);
    EXPECT_EQ(merged.subMeshes[0].indexCount, 12u);
    EXPECT_EQ(merged.uvs.size(), 8u);
    for (const Vec3& n : merged.normals)
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);

    // Without merging, each part keeps a sub-mesh of its own, the second starting after the six
    // indices of the first.
    Mesh separate = MeshCombiner::Combine(parts, false);
    ASSERT_EQ(separate.subMeshes.size(), 2u);
    EXPECT_EQ(separate.subMeshes[1].indexStart, 6u);
    EXPECT_EQ(separate.subMeshes[1].indexCount, 6u);
}

TEST(MeshCombiner, NormalsStayPerpendicularAndMirroringKeepsTheFrontFace) {
    // A quad tilted 45° about y, then squashed along x: its normal must follow the surface.
    Mesh quad = Quad();
    // The rightmost matrix acts first: turn, then squash. Moving the normal by this same matrix
    // would leave a dot product of about 0.375 in size with the edge, so normals need the inverse
    // transpose, and then scaling back to length 1.
    Mat4 tilt = Mat4::ScaleMatrix({0.5f, 1, 1}) * Mat4::Rotate(Quat::Euler(0, 45, 0));
    const CombineInstance squashed[] = {{&quad, tilt}};
    Mesh a = MeshCombiner::Combine(squashed);
    Vec3 edge = a.positions[1] - a.positions[0];
    EXPECT_NEAR(Dot(a.normals[0], edge), 0.0f, 1e-5f);
    EXPECT_NEAR(a.normals[0].Length(), 1.0f, 1e-5f);
    EXPECT_GT(Dot(FaceNormal(a, 0), a.normals[0]), 0.99f);

    // Mirroring one axis reverses the winding, so each triangle's index order has to be reversed
    // as well or its front would face away.
    const CombineInstance mirrored[] = {{&quad, Mat4::ScaleMatrix({-1, 1, 1})}};
    Mesh b = MeshCombiner::Combine(mirrored);
    EXPECT_GT(Dot(FaceNormal(b, 0), {0, 0, -1}), 0.99f) << "winding flipped back to face the camera";
}

TEST(MeshCombiner, PicksOneSubMeshAndSkipsBrokenInput) {
    Mesh two = Quad();
    // Each entry is a start and a count, so sub-mesh 1 is the second triangle, indices 3 to 5.
    two.subMeshes = {{0, 3}, {3, 3}};
    Mesh broken = Quad();
    // Adds a third triangle whose index 99 is past the four vertices. The whole triangle has to be
    // dropped while the two before it stay.
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    broken.indices.push_back(99);
    const CombineInstance parts[] = {
        {&two, Mat4::Identity(), 1}, {nullptr, Mat4::Identity()}, {&broken, Mat4::Identity()}};
    Mesh m = MeshCombiner::Combine(parts);
    EXPECT_EQ(m.TriangleCount(), 3u); // one from the first, two good ones from the last
    EXPECT_EQ(m.indices[0], two.indices[3]);
}

TEST(MeshCombiner, OptimizeWeldsDuplicatesAndDrawsTheSameTriangles) {
    // Two quads sharing an edge, each with its own copy of the edge's vertices.
    Mesh quad = Quad();
    const CombineInstance parts[] = {{&quad, Mat4::Identity()}, {&quad, Mat4::Translate({1, 0, 0})}};
    Mesh m = MeshCombiner::Combine(parts);
    // Taken first because Optimize changes the mesh in place and may renumber its vertices.
    std::vector<Triangle> before = Drawn(m);
    MeshCombiner::Optimize(m);
    EXPECT_EQ(Drawn(m), before);
    EXPECT_EQ(m.VertexCount(), 8u) << "the shared edge's corners differ in their uvs and stay apart";
    EXPECT_EQ(m.normals.size(), m.VertexCount());
    EXPECT_EQ(m.uvs.size(), m.VertexCount());

    // Exact duplicates do weld.
    Mesh dup = MeshCombiner::Combine(
        std::array{CombineInstance{&quad, Mat4::Identity()}, CombineInstance{&quad, Mat4::Identity()}});
    MeshCombiner::Optimize(dup);
    // The eight vertices are two identical sets of four and weld to four. The triangles stay at
    // four, since welding does not remove repeated ones.
    EXPECT_EQ(dup.VertexCount(), 4u);
    EXPECT_EQ(dup.TriangleCount(), 4u);
}

TEST(MeshCombiner, FitsABoxColliderToTheBoundsAndTheBoxHoldsABall) {
    PhysicsScene s;
    Mesh quad = Quad();
    Mat4 flat =
        Mat4::TRS({-2, 0, -2}, Quat::Euler(90, 0, 0), {4, 4, 1}); // a 4 × 4 floor at y = 0, z from -2 to 2
    // The second floor is laid flat first and then raised by 1, giving bounds of -2 to 2 in x and
    // z and 0 to 1 in y. That is where the centre height 0.5 and the size 4 × 1 × 4 below come
    // from.
    const CombineInstance parts[] = {{&quad, flat}, {&quad, Mat4::Translate({0, 1, 0}) * flat}};
    Mesh pile = MeshCombiner::Combine(parts);
    Object& target = s.world().CreateObject("DustMeshCombinedLeft1");
    auto& box = target.AddComponent<BoxCollider>();
    MeshCombiner::FitBoxCollider(box, pile);
    EXPECT_NEAR(box.Center().y, 0.5f, 1e-5f);
    EXPECT_NEAR(box.Size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(box.Size().y, 1.0f, 1e-5f);
    EXPECT_NEAR(box.Size().z, 4.0f, 1e-5f);
    Object& ball = s.Ball("Ball", {0, 4, 0}, 0.5f);
    s.Steps(80);
    // The box's top is at y 1 and the ball's radius is 0.5, so it rests at 1.5.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.03f);
}
