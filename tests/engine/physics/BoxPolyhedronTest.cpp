// Box face data scaled from one cube against what Bullet's own hull search builds for each box.
#include "engine/physics/BoxPolyhedron.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Plane = std::array<float, 4>;

// Gives each face as its normal and offset, sorted, so that two hulls listing their faces in
// different orders can still be compared index by index.
std::vector<Plane> Planes(const btConvexPolyhedron& p) {
    std::vector<Plane> out;
    for (int i = 0; i < p.m_faces.size(); ++i) {
        const btFace& f = p.m_faces[i];
        // -0 and 0 are the same normal.
        out.push_back({f.m_plane[0] + 0.0f, f.m_plane[1] + 0.0f, f.m_plane[2] + 0.0f, f.m_plane[3]});
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::array<float, 3>> Corners(const btConvexPolyhedron& p) {
    std::vector<std::array<float, 3>> out;
    for (int i = 0; i < p.m_vertices.size(); ++i)
        out.push_back({p.m_vertices[i].x(), p.m_vertices[i].y(), p.m_vertices[i].z()});
    // Only the copies are sorted; the hull's faces refer to corners by their place in the unsorted
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

class ScaledBoxFaces : public ::testing::TestWithParam<btVector3> {};

TEST_P(ScaledBoxFaces, MatchBulletsOwnHull) {
    const btVector3 half = GetParam();
    btBoxShape reference(half);
    // Bullet builds the polyhedron only on this call, and getConvexPolyhedron returns null before
    // it. The shape owns the result, so the reference below is valid only while the shape lives.
    reference.initializePolyhedralFeatures();
    const btConvexPolyhedron& want = *reference.getConvexPolyhedron();
    const btConvexPolyhedron got = eng::ScaledBoxPolyhedron(eng::UnitCubePolyhedron(), half);

    const auto gotCorners = Corners(got), wantCorners = Corners(want);
    // The sizes must match before the loops index both lists with one counter.
    ASSERT_EQ(gotCorners.size(), wantCorners.size());
    for (size_t i = 0; i < gotCorners.size(); ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(gotCorners[i][k], wantCorners[i][k], 1e-6f) << "corner " << i;
    std::vector<Plane> gotPlanes = Planes(got), wantPlanes = Planes(want);
    ASSERT_EQ(gotPlanes.size(), wantPlanes.size());
    for (size_t i = 0; i < gotPlanes.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(gotPlanes[i][k], wantPlanes[i][k], 1e-6f) << "plane " << i;
    // Every face lists corners that lie on its plane.
    for (int i = 0; i < got.m_faces.size(); ++i) {
        const btFace& f = got.m_faces[i];
        ASSERT_EQ(f.m_indices.size(), 4);
        for (int j = 0; j < f.m_indices.size(); ++j) {
            // A point is on the plane when normal · v + offset is 0: for a face at x = 2 with
            // normal (1, 0, 0) the offset is -2, and 2 - 2 = 0.
            const btVector3& v = got.m_vertices[f.m_indices[j]];
            EXPECT_NEAR(v.dot(btVector3(f.m_plane[0], f.m_plane[1], f.m_plane[2])) + f.m_plane[3], 0.0f,
                        1e-5f);
        }
    }
    EXPECT_EQ(got.m_uniqueEdges.size(), want.m_uniqueEdges.size());
    EXPECT_NEAR(got.m_radius, want.m_radius, 1e-5f);
    EXPECT_NEAR(got.mE.x(), want.mE.x(), 1e-5f);
    EXPECT_NEAR(got.mE.y(), want.mE.y(), 1e-5f);
    EXPECT_NEAR(got.mE.z(), want.mE.z(), 1e-5f);
    // The inner box stays inside the box and close to Bullet's.
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(got.m_extents[k], half[k]);
        // The tolerance grows with the box: 0.08 on a half extent of 40, but 0.0005 on 0.25.
        EXPECT_NEAR(got.m_extents[k], want.m_extents[k], 0.002f * half[k]) << "axis " << k;
    }
    // Bullet tests the eight corners of the inner box against every face plane.
    EXPECT_TRUE(got.testContainment());
}

// These are half extents, from a plain cube to a sliver 20000 times as long as it is thick.
INSTANTIATE_TEST_SUITE_P(Sizes, ScaledBoxFaces,
                         ::testing::Values(btVector3(1, 1, 1), btVector3(2, 0.25f, 3),
                                           btVector3(0.05f, 4, 0.5f), btVector3(12, 0.1f, 40),
                                           btVector3(1e-4f, 1e-4f, 2)));

} // namespace
