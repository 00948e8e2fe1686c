#include "engine/physics/BoxPolyhedron.h"

#include <algorithm>

namespace eng {

btConvexPolyhedron UnitCubePolyhedron() {
    btBoxShape cube(btVector3(1, 1, 1));
    cube.initializePolyhedralFeatures();
    return *cube.getConvexPolyhedron();
}

btConvexPolyhedron ScaledBoxPolyhedron(const btConvexPolyhedron& cube, const btVector3& half) {
    btConvexPolyhedron p = cube;
    for (int i = 0; i < p.m_vertices.size(); ++i)
        p.m_vertices[i] = p.m_vertices[i] * half;
    // Face normals of an axis-aligned box keep their direction; each plane moves out to its face.
    for (int i = 0; i < p.m_faces.size(); ++i) {
        btFace& f = p.m_faces[i];
        const btVector3 n(f.m_plane[0], f.m_plane[1], f.m_plane[2]);
        f.m_plane[3] = -n.dot(p.m_vertices[f.m_indices[0]]);
    }
    // Edge directions are the axes, unchanged. The inner box is what Bullet's search settles on
    // for a box: the longest axis in full, the other two at the shortest half extent; a hair
    // smaller, as the search stops a step short. Smaller only means fewer early outs, never a
    // different contact.
    const btScalar shortest = std::min(half.x(), std::min(half.y(), half.z()));
    const int longest = half.maxAxis();
    p.m_localCenter.setZero();
    p.m_radius = shortest;
    p.m_extents = btVector3(shortest, shortest, shortest) * btScalar(0.999);
    p.m_extents[longest] = half[longest] * btScalar(0.999);
    p.mC.setZero();
    p.mE = half * btScalar(2);
    return p;
}

} // namespace eng
