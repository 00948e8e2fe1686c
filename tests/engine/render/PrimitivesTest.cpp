// Primitives must face outwards (culling and lighting depend on it), agree with the core's
// RecalculateNormals, and have the sizes content is authored against.
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <functional>

namespace eng {
namespace {

// Builds each primitive through a factory and checks the resulting triangle data rather than a
// picture. One parameterised test reads a table of shapes: it first confirms that the buffers can
// be indexed, then compares bounds, then walks the triangles to test winding and normals. The
// later tests cover what that table cannot: which side the flat shapes face, whether recalculated
// normals agree with the stored ones, and whether a simplified copy keeps size and winding. They
// all get a face direction the same way, as the cross product of two edges taken in index order.
struct PrimitiveCase {
    const char* name;
    std::function<MeshPtr()> make;
    Vec3 size;            // expected bounds size
    bool closed;          // convex solid around its origin
    float centreY = 0.0f; // bounds centre (a gem sits on its girdle)
};

class PrimitivesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitivesTest, WellFormedOutwardFacingAndToSize) {
    MeshPtr m = GetParam().make();
    ASSERT_TRUE(m);
    // These are ASSERTs because the loops below index positions and normals straight from the
    // index buffer. A bad count or index must end the test here instead of reading out of range.
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    ASSERT_EQ(m->uvs.size(), m->positions.size());
    for (uint32_t i : m->indices)
        ASSERT_LT(i, m->positions.size());
    Vec3 size = m->BoundsMax() - m->BoundsMin();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
    Vec3 centre = (m->BoundsMax() + m->BoundsMin()) * 0.5f;
    // The Diamond row shows why the centre is a parameter: it reaches 0.3 above its origin and 0.6
    // below, so its bounds centre is at (0.3 - 0.6) / 2 = -0.15.
    EXPECT_LT(Distance(centre, Vec3{0, GetParam().centreY, 0}), 1e-3f) << "centred on the local origin";

    int inward = 0, disagreeing = 0, degenerate = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
             c = m->positions[m->indices[t + 2]];
        // The cross product points along the face normal given by the index order, and its length
        // is twice the area. The squared limit of 1e-12 therefore rejects areas below about 5e-7.
        Vec3 face = Cross(b - a, c - a);
        if (face.SqrLength() < 1e-12f) {
            ++degenerate; // a sliver where a fan meets a pole leaves a hole in the neighbour's place
            continue;
        }
        // In a convex solid around the origin, the vector to a triangle's centroid has a positive
        // component along the outward normal. Plane and Quad pass through the origin, where that
        // product is zero, so they set closed to false.
        if (GetParam().closed && Dot(face, (a + b + c) / 3.0f) <= 0.0f) ++inward;
        // Each corner normal has to lie within 90 degrees of the face normal. This is loose enough
        // for smooth shading, where corner normals lean away from the face, yet still catches a
        // flipped one.
        for (int k = 0; k < 3; ++k)
            if (Dot(m->normals[m->indices[t + static_cast<size_t>(k)]], face) <= 0.0f) ++disagreeing;
    }
    EXPECT_EQ(degenerate, 0) << "zero-area triangles";
    EXPECT_EQ(inward, 0) << "triangles wound the wrong way";
    EXPECT_EQ(disagreeing, 0) << "vertex normals pointing away from their triangle";
    for (const Vec3& n : m->normals)
        EXPECT_NEAR(n.Length(), 1.0f, 1e-3f);
}

// The Icosahedron row expects 0.8507 rather than 1: with corners at radius 0.5, the furthest along
// an axis is 0.5 * 1.618 / 1.902 = 0.4253, and twice that is the size. The final lambda turns each
// row's name into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitivesTest,
    ::testing::Values(
        PrimitiveCase{"Cube", [] { return Primitives::Cube(); }, {1, 1, 1}, true},
        PrimitiveCase{"Box",
                      [] {
                          return Primitives::Box({2, 0.5f, 3});
                      },
                      {2, 0.5f, 3},
                      true},
        PrimitiveCase{"Sphere", [] { return Primitives::Sphere(); }, {1, 1, 1}, true},
        PrimitiveCase{"FacetedSphere", [] { return Primitives::Sphere(0.5f, 8, 6, false); }, {1, 1, 1}, true},
        PrimitiveCase{"IcoSphere", [] { return Primitives::IcoSphere(0.5f, 2, true); }, {1, 1, 1}, true},
        PrimitiveCase{"Icosahedron",
                      [] { return Primitives::IcoSphere(0.5f, 0, false); },
                      {0.8507f, 0.8507f, 0.8507f},
                      true},
        PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(); }, {1, 2, 1}, true},
        PrimitiveCase{"Coin", [] { return Primitives::Cylinder(0.5f, 0.1f, 16, false); }, {1, 0.1f, 1}, true},
        PrimitiveCase{"Capsule", [] { return Primitives::Capsule(); }, {1, 2, 1}, true},
        PrimitiveCase{"Diamond",
                      [] { return Primitives::Octahedron(0.5f, 0.3f, 0.6f, 8); },
                      {1, 0.9f, 1},
                      true,
                      -0.15f},
        PrimitiveCase{"Octahedron", [] { return Primitives::Octahedron(); }, {1, 1, 1}, true},
        PrimitiveCase{"Cone", [] { return Primitives::Cone(); }, {1, 1, 1}, true},
        PrimitiveCase{"Plane", [] { return Primitives::Plane(10, 6, 4); }, {10, 0, 6}, false},
        PrimitiveCase{"Quad", [] { return Primitives::Quad(2, 1); }, {2, 1, 0}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PrimitivesFacingTest, OpenShapesFaceTheirDocumentedSide) {
    // The first triangle is enough here, since both shapes are flat and the table test already
    // compares every face with its normals.
    auto faceOf = [](const MeshPtr& m) {
        Vec3 a = m->positions[m->indices[0]], b = m->positions[m->indices[1]],
             c = m->positions[m->indices[2]];
        return Cross(b - a, c - a).Normalized();
    };
    EXPECT_GT(Dot(faceOf(Primitives::Plane()), Vec3::Up()), 0.999f);
    EXPECT_GT(Dot(faceOf(Primitives::Quad()), Vec3::Back()), 0.999f) << "a quad faces a default camera";
}

TEST(PrimitivesFacingTest, CoreRecalculatedNormalsAgreeWithOurWinding) {
    MeshPtr m = Primitives::Sphere(0.5f, 16, 12, true);
    // This has to be a copy taken before the call below, which overwrites the mesh's normals.
    std::vector<Vec3> ours = m->normals;
    m->RecalculateNormals();
    for (size_t i = 0; i < ours.size(); ++i) {
        if (std::fabs(m->positions[i].y) > 0.49f) continue; // pole vertices have no area to average
        // A cosine of 0.95 allows about 18 degrees, room for the difference between a sphere's own
        // normals and ones averaged from flat faces. Opposite winding would give a negative value.
        EXPECT_GT(Dot(ours[i], m->normals[i]), 0.95f) << "vertex " << i;
    }
}

} // namespace
} // namespace eng

namespace eng {
namespace {

TEST(SimplifiedTest, CoarseCopyKeepsShapeAndWinding) {
    MeshPtr ball = Primitives::Sphere(0.5f, 20, 14);
    MeshPtr coarse = Primitives::Simplified(*ball, 6);
    ASSERT_FALSE(coarse->indices.empty());
    EXPECT_LT(coarse->TriangleCount() * 2, ball->TriangleCount()) << "at least halves the triangles";
    Vec3 size = coarse->BoundsMax() - coarse->BoundsMin();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(size[axis], 1.0f, 0.15f) << "axis " << axis;
    for (size_t t = 0; t < coarse->indices.size(); t += 3) {
        Vec3 a = coarse->positions[coarse->indices[t]], b = coarse->positions[coarse->indices[t + 1]],
             c = coarse->positions[coarse->indices[t + 2]];
        Vec3 face = Cross(b - a, c - a);
        // Checked before the facing test because a zero cross product has no direction to judge.
        ASSERT_GT(face.SqrLength(), 0.0f) << "no collapsed triangle survives";
        // The sum of the corners is three times the centroid. Only the sign matters, so the
        // division is left out.
        EXPECT_GT(Dot(face, a + b + c), 0.0f) << "still facing out";
    }
    // A box has nothing to lose at this grid: same corners, same faces.
    MeshPtr box = Primitives::Cube();
    EXPECT_EQ(Primitives::Simplified(*box, 6)->TriangleCount(), box->TriangleCount());
    // An empty mesh must still give a mesh object back, since the result is dereferenced at once.
    EXPECT_TRUE(Primitives::Simplified(Mesh{}, 6)->indices.empty());
}

} // namespace
} // namespace eng
