// Small value types the renderer's public API speaks in: boxes, rays, pixel rectangles and the
// per-frame draw statistics.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>

namespace eng {

// [SECTION] Bounds: an axis-aligned box in world units.
struct Bounds {
    Vec3 center{};
    Vec3 extents{}; // half sizes

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    bool Contains(Vec3 p) const {
        Vec3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
    }
    // The box around this box after an affine transform.
    Bounds Transformed(const Mat4& m) const;
};

// [SECTION] Ray: origin plus unit direction, in world units.
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// [SECTION] PixelRect: game pixels, origin bottom-left (the Screen's convention).
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool operator==(const PixelRect&) const = default;
};

// [SECTION] DrawStats: what the last rendered frame cost the GPU side.
struct DrawStats {
    int drawCalls = 0; // every draw submitted: shadow, background, scene, particles, overlay
    int shadowDrawCalls = 0;
    int overlayDrawCalls = 0;
    int64_t triangles = 0; // all instances of all draws
    int instances = 0;     // mesh instances drawn in the scene passes (particles included)
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int particles = 0;            // live particles submitted
    int sphereImpostors = 0;      // spheres drawn as impostors (RenderSettings::sphereImpostors)
    bool pictureInWindow = false; // drawn straight into the window, no offscreen copy (drawIntoWindow)
};

} // namespace eng

namespace eng {

// [SECTION] MaterialCacheSlot: where a component remembers which renderer-side state its
// material maps to, so that an unchanged material costs nothing per frame. Renderer bookkeeping.
struct MaterialCacheSlot {
    const void* material = nullptr;
    std::weak_ptr<const void> owner; // expired: the address may now be another material's
    uint64_t version = 0;
    uint32_t generation = 0;
    uint32_t stateId = 0;
    Color color; // the material's main colour at that version
};

} // namespace eng
