/*
 * Generates meshes in code: boxes, round shapes, flat grids and a coarser copy of an existing
 * mesh. The shape functions add vertices and triangles to a local Builder and hand out its mesh
 * through Done, while Simplified fills a mesh directly. Corners are ordered so that the cross
 * product of the edges points out of the surface, and each function has to keep that order. Shapes
 * turned around the Y axis measure angles from +Z towards +X.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace eng {
namespace Primitives {

namespace {

// Collects one mesh. Positions, normals and uvs grow in step, so one index addresses all three,
// and equal vertices are not merged.
struct Builder {
    MeshPtr mesh = std::make_shared<Mesh>();

    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh->positions.size() - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { mesh->indices.insert(mesh->indices.end(), {a, b, c}); }
    // Corners in order around the face so that Cross(b - a, c - a) points outwards.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Both triangles share the diagonal from a to c and keep the winding of the corner order.
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat triangle with its own vertices and facet normal.
    void FlatTri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
        Vec3 n = Cross(b - a, c - a).Normalized();
        // Each Vertex call returns its own index, so the triangle is right whichever argument is
        // evaluated first.
        Tri(Vertex(a, n, ua), Vertex(b, n, ub), Vertex(c, n, uc));
    }
    MeshPtr Done(const char* name) {
        mesh->name = name;
        // Comes last, once the arrays are filled, so that the change mark covers the finished
        // geometry.
        mesh->MarkChanged();
        return mesh;
    }
};

// Angle 0 lies on +Z and a quarter turn on +X. With radius 1 and y 0 the result is also the
// outward side normal.
Vec3 OnCircle(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

// A disc cap of a Y-axis shape. Facing +Y when up, else -Y.
void Cap(Builder& b, float radius, float y, int segments, bool up) {
    Vec3 n = up ? Vec3::Up() : Vec3::Down();
    uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = 0;
    // The rim gets segments + 1 vertices, the last on the same spot as the first, so v0 + 1 below
    // needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 p = OnCircle(a, radius, y);
        uint32_t v = b.Vertex(p, n, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        // The builder may already hold the sides of the shape, so the rim's start is remembered
        // rather than assumed.
        if (i == 0) first = v;
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t v0 = first + static_cast<uint32_t>(i), v1 = v0 + 1;
        // Angle grows from +Z towards +X, i.e. clockwise seen from above.
        if (up)
            b.Tri(centre, v0, v1);
        else
            b.Tri(centre, v1, v0);
    }
}

} // namespace

MeshPtr Box(Vec3 size) {
    Builder b;
    Vec3 h = size * 0.5f;
    // Each face: normal, then two in-plane axes u, v with Cross(u, v) == normal.
    const std::array<std::array<Vec3, 3>, 6> faces = {{
        {{Vec3::Right(), Vec3::Forward() * -1.0f, Vec3::Up()}},
        {{Vec3::Left(), Vec3::Forward(), Vec3::Up()}},
        {{Vec3::Up(), Vec3::Forward(), Vec3::Right()}},
        {{Vec3::Down(), Vec3::Right(), Vec3::Forward()}},
        {{Vec3::Forward(), Vec3::Up(), Vec3::Right()}},
        {{Vec3::Back(), Vec3::Right(), Vec3::Up()}},
    }};
    // Every face gets four vertices of its own, since neighbouring faces need different normals at
    // a shared corner.
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        // Cross(u, v) must equal n for the winding below; flip u where it does not.
        if (Dot(Cross(u, v), n) < 0.0f) u = -u;
        // Scaling by the half size gives the face centre and half edges. For size (2, 4, 6) the +X
        // face has its centre at (1, 0, 0), with half edges of 3 along Z and 2 along Y.
        Vec3 c = Scale(n, h);
        Vec3 du = Scale(u, h), dv = Scale(v, h);
        uint32_t a = b.Vertex(c - du - dv, n, {0, 0});
        uint32_t bb = b.Vertex(c + du - dv, n, {1, 0});
        uint32_t cc = b.Vertex(c + du + dv, n, {1, 1});
        uint32_t d = b.Vertex(c - du + dv, n, {0, 1});
        b.Quad(a, bb, cc, d);
    }
    return b.Done("Cube");
}

MeshPtr Cube(float size) {
    return Box({size, size, size});
}

// Builds a sphere from rings between the poles and segments around the axis. The smooth form
// shares vertices between triangles; the flat one gives each triangle its own three. Either way 8
// segments and 4 rings make 48 triangles, as each pole band has only one triangle per segment.
MeshPtr Sphere(float radius, int segments, int rings, bool smooth) {
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    // Gives a point on the unit sphere, which serves as both direction and normal.
    auto point = [&](int ring, int seg) {
        float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings); // 0 at the top
        float a = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return Vec3{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
    };
    auto uvAt = [&](int ring, int seg) {
        return Vec2{static_cast<float>(seg) / static_cast<float>(segments),
                    1.0f - static_cast<float>(ring) / static_cast<float>(rings)};
    };
    if (smooth) {
        // The extra column at s = segments repeats the positions of column 0 with u = 1, so the
        // texture does not run backwards across the seam.
        for (int r = 0; r <= rings; ++r)
            for (int s = 0; s <= segments; ++s) {
                Vec3 n = point(r, s);
                b.Vertex(n * radius, n, uvAt(r, s));
            }
        // Vertices were added ring by ring: with 4 segments, ring 1 and segment 2 give index 1 * 5
        // + 2 = 7.
        auto idx = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // Going down a ring and round by +angle (towards +X from +Z) winds outwards as a, c, b.
                uint32_t a = idx(r, s), bb = idx(r, s + 1), c = idx(r + 1, s + 1), d = idx(r + 1, s);
                // At the poles one of the two triangles collapses to a line: leave it out.
                if (r != rings - 1) b.Tri(a, d, c);
                if (r != 0) b.Tri(a, c, bb);
            }
    } else {
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // Takes the same corners and the same pole rule as the smooth branch, but FlatTri
                // computes one normal per facet.
                Vec3 a = point(r, s) * radius, bb = point(r, s + 1) * radius;
                Vec3 c = point(r + 1, s + 1) * radius, d = point(r + 1, s) * radius;
                if (r != rings - 1) b.FlatTri(a, d, c, uvAt(r, s), uvAt(r + 1, s), uvAt(r + 1, s + 1));
                if (r != 0) b.FlatTri(a, c, bb, uvAt(r, s), uvAt(r + 1, s + 1), uvAt(r, s + 1));
            }
    }
    return b.Done("Sphere");
}

// Starts from the 12 corners and 20 faces of an icosahedron and splits each face into four per
// pass, giving 80 faces after one pass and 320 after two. Zero or fewer subdivisions leave the
// icosahedron itself.
MeshPtr IcoSphere(float radius, int subdivisions, bool smooth) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> verts = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    // Later steps take these vectors as unit normals, so they are normalised before any splitting.
    for (Vec3& v : verts)
        v = v.Normalized();
    std::vector<std::array<uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int i = 0; i < subdivisions; ++i) {
        // Remembers the midpoint of each edge for this pass, so that the two faces at an edge
        // share one vertex and no crack opens.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto middle = [&](uint32_t a, uint32_t c) {
            // Sorting the pair makes edge (3, 7) and edge (7, 3) find the same entry.
            auto key = std::minmax(a, c);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // A plain midpoint lies inside the sphere; normalising pushes it out to the surface.
            verts.push_back(((verts[a] + verts[c]) * 0.5f).Normalized());
            uint32_t id = static_cast<uint32_t>(verts.size() - 1);
            mid.emplace(key, id);
            return id;
        };
        std::vector<std::array<uint32_t, 3>> next;
        for (auto& f : faces) {
            // The three midpoints cut off one triangle at each corner and leave a fourth in the
            // middle, all wound like the parent.
            uint32_t a = middle(f[0], f[1]), bb = middle(f[1], f[2]), c = middle(f[2], f[0]);
            next.push_back({f[0], a, c});
            next.push_back({f[1], bb, a});
            next.push_back({f[2], c, bb});
            next.push_back({a, bb, c});
        }
        faces = std::move(next);
    }
    Builder b;
    // Turns a unit direction into longitude for u and latitude for v. The clamp keeps a y that
    // rounding pushed just past 1 inside the range of asin.
    auto uvOf = [](Vec3 n) {
        return Vec2{0.5f + std::atan2(n.x, n.z) / (2.0f * kPi),
                    0.5f + std::asin(Clamp(n.y, -1.0f, 1.0f)) / kPi};
    };
    if (smooth) {
        // The builder is still empty, so vertices added in this order keep the indices stored in
        // `faces`.
        for (Vec3 v : verts)
            b.Vertex(v * radius, v, uvOf(v));
        for (auto& f : faces)
            b.Tri(f[0], f[1], f[2]);
    } else {
        for (auto& f : faces)
            b.FlatTri(verts[f[0]] * radius, verts[f[1]] * radius, verts[f[2]] * radius, uvOf(verts[f[0]]),
                      uvOf(verts[f[1]]), uvOf(verts[f[2]]));
    }
    return b.Done("IcoSphere");
}

MeshPtr Cylinder(float radius, float height, int segments, bool smoothSides) {
    segments = std::max(segments, 3);
    Builder b;
    float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec3 n0 = OnCircle(a0, 1.0f, 0.0f), n1 = OnCircle(a1, 1.0f, 0.0f);
        // Flat sides take the normal at the middle angle for both edges: with 6 segments the first
        // side spans 0 to 60 degrees and faces 30.
        if (!smoothSides) n0 = n1 = OnCircle((a0 + a1) * 0.5f, 1.0f, 0.0f);
        float u0 = static_cast<float>(i) / static_cast<float>(segments);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        uint32_t v0 = b.Vertex(OnCircle(a0, radius, -h), n0, {u0, 0});
        uint32_t v1 = b.Vertex(OnCircle(a1, radius, -h), n1, {u1, 0});
        uint32_t v2 = b.Vertex(OnCircle(a1, radius, h), n1, {u1, 1});
        uint32_t v3 = b.Vertex(OnCircle(a0, radius, h), n0, {u0, 1});
        b.Quad(v0, v1, v2, v3);
    }
    // Caps bring their own vertices, which keeps the rim a hard edge even with smooth sides.
    Cap(b, radius, h, segments, true);
    Cap(b, radius, -h, segments, false);
    return b.Done("Cylinder");
}

// Stacks rings from the top pole to the bottom pole, with the two half spheres moved apart.
// `height` is the total height including the caps.
MeshPtr Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // A height below the diameter is raised to it, which leaves no straight part and gives a
    // sphere.
    height = std::max(height, 2.0f * radius);
    // With radius 0.5 and height 2 the cap centres sit at +0.5 and -0.5.
    float half = height * 0.5f - radius; // centre of each cap sphere
    Builder b;
    // Rings from the top pole to the bottom pole; the two equator rings sit at +half and -half.
    struct RingDef {
        float polar;
        float yOffset;
    };
    // With capRings = 4 there are 10 rings. Rings 4 and 5 have the same polar angle but different
    // offsets, so the band between them is the straight side.
    std::vector<RingDef> ringDefs;
    for (int r = 0; r <= capRings; ++r)
        ringDefs.push_back({0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings), half});
    for (int r = 0; r <= capRings; ++r)
        ringDefs.push_back(
            {0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings), -half});
    int rings = static_cast<int>(ringDefs.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float polar = ringDefs[static_cast<size_t>(r)].polar;
            Vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
            Vec3 p = n * radius + Vec3{0, ringDefs[static_cast<size_t>(r)].yOffset, 0};
            // v follows the height, from 0 at the bottom pole to 1 at the top.
            b.Vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), 0.5f + p.y / height});
        }
    auto idx = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = idx(r, s), bb = idx(r, s + 1), c = idx(r + 1, s + 1), d = idx(r + 1, s);
            // The last band has its lower edge in the pole and the first band its upper edge, so
            // each leaves out the triangle that would collapse.
            if (r + 1 != rings - 1) b.Tri(a, d, c);
            if (r != 0) b.Tri(a, c, bb);
        }
    return b.Done("Capsule");
}

MeshPtr Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    // Lays out a grid of (subdivisions + 1) squared vertices centred on the origin. A width of 10
    // with 5 subdivisions puts them 2 apart in x.
    for (int z = 0; z <= subdivisions; ++z)
        for (int x = 0; x <= subdivisions; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(subdivisions);
            float v = static_cast<float>(z) / static_cast<float>(subdivisions);
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::Up(), {u, v});
        }
    auto idx = [&](int x, int z) { return static_cast<uint32_t>(z * (subdivisions + 1) + x); };
    // Each cell steps along z before x, because Z cross X gives +Y and the plane has to face up.
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x)
            b.Quad(idx(x, z), idx(x, z + 1), idx(x + 1, z + 1), idx(x + 1, z));
    return b.Done("Plane");
}

MeshPtr Quad(float width, float height) {
    Builder b;
    float w = width * 0.5f, h = height * 0.5f;
    Vec3 n = Vec3::Back();
    uint32_t a = b.Vertex({-w, -h, 0}, n, {0, 0});
    uint32_t bb = b.Vertex({w, -h, 0}, n, {1, 0});
    uint32_t c = b.Vertex({w, h, 0}, n, {1, 1});
    uint32_t d = b.Vertex({-w, h, 0}, n, {0, 1});
    // Goes up the left side first: Y cross X gives -Z, in agreement with the Back normal.
    b.Quad(a, d, c, bb);
    return b.Done("Quad");
}

// Joins two pyramids at a ring in the plane y = 0, with separate heights above and below it. Four
// sides give 8 flat facets.
MeshPtr Octahedron(float radius, float topHeight, float bottomHeight, int sides) {
    sides = std::max(sides, 3);
    Builder b;
    Vec3 top{0, topHeight, 0}, bottom{0, -bottomHeight, 0};
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vec3 p0 = OnCircle(a0, radius, 0), p1 = OnCircle(a1, radius, 0);
        float u0 = static_cast<float>(i) / static_cast<float>(sides),
              u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        b.FlatTri(top, p0, p1, {0.5f * (u0 + u1), 1}, {u0, 0.5f}, {u1, 0.5f});
        // Seen from below the ring runs the other way, so p1 and p0 trade places to keep the facet
        // facing outwards.
        b.FlatTri(bottom, p1, p0, {0.5f * (u0 + u1), 0}, {u1, 0.5f}, {u0, 0.5f});
    }
    return b.Done("Octahedron");
}

MeshPtr Cone(float radius, float height, int segments, bool smoothSides) {
    segments = std::max(segments, 3);
    Builder b;
    float h = height * 0.5f;
    float slope = radius / height; // normal tilts up by atan(radius / height)
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        float am = (a0 + a1) * 0.5f;
        // Adding the slope makes the normal perpendicular to the side. With radius 1 and height 2,
        // the normal (0, 0.5, 1) and the edge to the tip (0, 2, -1) have a dot product of 0.
        auto normalAt = [&](float a) { return (OnCircle(a, 1.0f, 0.0f) + Vec3{0, slope, 0}).Normalized(); };
        Vec3 n0 = normalAt(smoothSides ? a0 : am), n1 = normalAt(smoothSides ? a1 : am), nm = normalAt(am);
        float u0 = static_cast<float>(i) / static_cast<float>(segments),
              u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // The tip is repeated for every segment, since no single normal fits it; each copy takes
        // the middle angle.
        uint32_t apex = b.Vertex({0, h, 0}, nm, {0.5f * (u0 + u1), 1});
        uint32_t v0 = b.Vertex(OnCircle(a0, radius, -h), n0, {u0, 0});
        uint32_t v1 = b.Vertex(OnCircle(a1, radius, -h), n1, {u1, 0});
        b.Tri(apex, v0, v1);
    }
    Cap(b, radius, -h, segments, false);
    return b.Done("Cone");
}

// Makes a coarser mesh by merging the vertices that fall into the same cell of a cubic grid, then
// keeping the triangles that still have three different corners. Fewer cells give a rougher
// result.
MeshPtr Simplified(const Mesh& src, int cellsAcross) {
    auto out = std::make_shared<Mesh>();
    out->name = src.name + " (simplified)";
    // Without vertices or triangles the result stays an empty mesh that carries only the name.
    if (src.positions.empty() || src.indices.empty()) return out;
    cellsAcross = std::max(cellsAcross, 1);
    Vec3 lo = src.BoundsMin(), hi = src.BoundsMax();
    Vec3 size = hi - lo;
    // The longest side sets the cell size: an extent of (4, 2, 1) with 8 cells across gives cells
    // of 0.5. The small floor avoids a division by zero when all points coincide.
    float cell = std::max({size.x, size.y, size.z, 1e-6f}) / static_cast<float>(cellsAcross);
    // Cell of each vertex; the merged vertex is the average of its members.
    std::map<std::array<int, 3>, uint32_t> cellIndex;
    // Maps each source vertex to its merged vertex.
    std::vector<uint32_t> remap(src.positions.size());
    std::vector<Vec3> sums;
    std::vector<int> counts;
    for (size_t i = 0; i < src.positions.size(); ++i) {
        // Measured from the lower bound, the coordinates are not negative, so the casts below
        // round down.
        Vec3 p = src.positions[i] - lo;
        std::array<int, 3> key = {static_cast<int>(p.x / cell), static_cast<int>(p.y / cell),
                                  static_cast<int>(p.z / cell)};
        // The next free index is offered and used only if the cell is new; `sums` and `counts`
        // then grow with it.
        auto [it, added] = cellIndex.emplace(key, static_cast<uint32_t>(sums.size()));
        if (added) {
            sums.push_back({});
            counts.push_back(0);
        }
        remap[i] = it->second;
        sums[it->second] += src.positions[i];
        counts[it->second]++;
    }
    for (size_t c = 0; c < sums.size(); ++c)
        out->positions.push_back(sums[c] / static_cast<float>(counts[c]));
    std::map<std::array<uint32_t, 3>, bool> seen;
    // The test on t + 2 leaves out an incomplete triangle at the end of the index list.
    for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
        uint32_t ia = src.indices[t], ib = src.indices[t + 1], ic = src.indices[t + 2];
        if (ia >= remap.size() || ib >= remap.size() || ic >= remap.size()) continue;
        uint32_t a = remap[ia], b = remap[ib], c = remap[ic];
        // Two corners in one cell mean the triangle has shrunk to a line or a point.
        if (a == b || b == c || a == c) continue;
        // One triangle per unordered corner set and winding: rotate so the smallest index leads.
        std::array<uint32_t, 3> key = a < b && a < c ? std::array<uint32_t, 3>{a, b, c}
                                      : b < c        ? std::array<uint32_t, 3>{b, c, a}
                                                     : std::array<uint32_t, 3>{c, a, b};
        // Rotation keeps the winding: (5, 2, 9) becomes (2, 9, 5), while its reverse (9, 2, 5)
        // becomes (2, 5, 9), so two sides facing opposite ways both survive.
        if (!seen.emplace(key, true).second) continue;
        Vec3 n = Cross(out->positions[b] - out->positions[a], out->positions[c] - out->positions[a]);
        // The cross product is twice the area in length, so this drops slivers whose corners are
        // almost in line.
        if (n.SqrLength() < 1e-14f) continue;
        out->indices.insert(out->indices.end(), {a, b, c});
    }
    // Averaged vertices have no meaningful texture position, so the uvs are zeros that keep the
    // array as long as the positions.
    out->uvs.assign(out->positions.size(), Vec2{});
    // Needs the final positions and indices, because the source normals are not carried over.
    out->RecalculateNormals();
    return out;
}

} // namespace Primitives
} // namespace eng
