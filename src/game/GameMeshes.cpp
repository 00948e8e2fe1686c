/*
 * Builds three small meshes in code and puts them in Assets under fixed names. The two marks are
 * outlines that FlatBand turns into two-sided bands, while the dust grain comes from a stock
 * icosphere. AddTo is the way in, and it skips a name already loaded, so a second call adds
 * nothing.
 */
#include "src/game/GameMeshes.h"

#include "engine/core/Assets.h"
#include "engine/render/Primitives.h"

#include <cmath>
#include <numbers>

namespace Halvio {
namespace {

// A flat band between two outlines of `n` points each (outer[i] pairs with inner[i]), both faces
// drawn so the mark reads from either side. Normals face -Z and +Z.
eng::MeshPtr FlatBand(const std::vector<eng::Vec2>& outer, const std::vector<eng::Vec2>& inner) {
    auto mesh = std::make_shared<eng::Mesh>();
    const uint32_t n = static_cast<uint32_t>(outer.size());
    for (float side : {-1.0f, 1.0f})
        for (uint32_t i = 0; i < n; ++i) {
            // Points go in as outer, inner pairs, so point i of a face sits at 2i and 2i + 1. Each
            // face has its own copy because the normals differ: 32 points make 64 vertices a side,
            // 128 in all.
            mesh->positions.push_back({outer[i].x, outer[i].y, 0});
            mesh->positions.push_back({inner[i].x, inner[i].y, 0});
            mesh->normals.push_back({0, 0, side});
            mesh->normals.push_back({0, 0, side});
        }
    for (uint32_t face = 0; face < 2; ++face)
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t base = face * n * 2;
            const uint32_t o0 = base + i * 2, i0 = o0 + 1;
            // The remainder joins the last point to the first: with n = 32, i = 31 pairs with 0
            // and closes the band.
            const uint32_t o1 = base + ((i + 1) % n) * 2, i1 = o1 + 1;
            // The two faces wind in opposite orders, which relies on both outlines running
            // counter-clockwise as seen from +Z.
            if (face == 0) // facing -Z
                mesh->indices.insert(mesh->indices.end(), {o0, i0, o1, i0, i1, o1});
            else
                mesh->indices.insert(mesh->indices.end(), {o0, o1, i0, i0, o1, i1});
        }
    return mesh;
}

eng::MeshPtr Ring() {
    constexpr int kSegments = 32;
    std::vector<eng::Vec2> outer, inner;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        outer.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
        inner.push_back({0.3f * std::cos(a), 0.3f * std::sin(a)});
    }
    return FlatBand(outer, inner);
}

// A filled star: its outline around a centre point collapsed to nearly nothing.
eng::MeshPtr Star() {
    std::vector<eng::Vec2> outer, inner;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps by 36 degrees, so even points are the five tips and odd ones
        // the notches.
        const float a = std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 5;
        const float r = i % 2 == 0 ? 0.5f : 0.21f;
        outer.push_back({r * std::cos(a), r * std::sin(a)});
        inner.push_back({0.001f * std::cos(a), 0.001f * std::sin(a)});
    }
    return FlatBand(outer, inner);
}

} // namespace

void GameMeshes::AddTo(eng::Assets& assets) {
    if (!assets.IsLoaded(typeid(eng::Mesh), kDustGrain)) {
        eng::MeshPtr grain = eng::Primitives::IcoSphere(kDustGrainRadius, 0, false);
        grain->name = kDustGrain;
        assets.Add<eng::Mesh>(kDustGrain, grain);
    }
    // The makers are held as function pointers, so a mesh already loaded is not built again.
    for (auto [name, make] : {std::pair{kMarkRing, &Ring}, std::pair{kMarkStar, &Star}}) {
        if (assets.IsLoaded(typeid(eng::Mesh), name)) continue;
        eng::MeshPtr mesh = make();
        mesh->name = name;
        assets.Add<eng::Mesh>(name, mesh);
    }
}

} // namespace Halvio
