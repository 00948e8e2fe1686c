// Internal to engine/render: what the CPU side of the renderer hands the GL backend each frame.
// Everything here is rebuilt per frame into vectors that keep their capacity (no allocation once
// warmed up). Not part of the module's public API.
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace eng {

enum class ShaderKind : uint8_t { Lit, Unlit, Gradient };
enum class BlendMode : uint8_t { Opaque, Alpha, Additive };

// Everything about a material that forces a separate draw (the colour travels per instance).
struct MaterialState {
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    TexturePtr baseMap;
    Vec4 uvScaleOffset{1, 1, 0, 0};
    float metallic = 0.0f;
    float smoothness = 0.5f;
    Color emission = Color::Black();
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    bool operator==(const MaterialState&) const = default;
};

// Per-instance vertex data: model matrix (column-major) and colour (as authored).
struct InstanceData {
    float model[16];
    float color[4];
};

struct DrawBatch {
    const MeshPtr* mesh = nullptr; // owner's pointer, valid for this frame
    uint32_t state = 0;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    bool receiveShadows = true;
    // Instances are spheres (centre in the last matrix column, radius in the first) drawn on
    // camera-facing octagons; mesh is the octagon.
    bool sphereImpostor = false;
};

struct CameraPass {
    Mat4 view, projection, viewProjection;
    Vec3 position;
    CameraClear clear = CameraClear::Color;
    Color clearColor;
    bool gradient = false;
    Color gradientTop, gradientBottom;
    uint32_t firstBatch = 0, opaqueCount = 0, transparentCount = 0;
};

struct ShadowPass {
    bool enabled = false;
    Mat4 viewProjection; // world to the shadow map's clip space (the depth pass)
    Mat4 textureMatrix;  // world to shadow-map texture space 0..1 (the receivers)
    float strength = 0.0f;
    float texelWorld = 0.05f; // world size of one shadow texel (for the normal offset)
    uint32_t firstBatch = 0, batchCount = 0;
};

// Scratch entries while building passes.
struct DrawItem {
    const MeshPtr* mesh;
    uint32_t state;
    BlendMode blend;
    bool receiveShadows;
    float distance;
    const MeshRenderer* renderer;
    const ParticleSystem* particles;
    Color color;
    Vec4 sphere{}; // world centre and radius when drawn as a sphere impostor (w > 0)
};

struct RenderFrame {
    int width = 0, height = 0;
    bool hasLight = false;
    Vec3 lightDirection{0, -1, 0}; // direction light travels
    Color lightColor = Color::White();
    float lightIntensity = 0.0f;
    RenderSettings settings;
    ShadowPass shadow;
    std::vector<CameraPass> cameras;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    const std::vector<MaterialState>* states = nullptr;
    std::vector<DrawItem> items; // scratch, kept for its capacity
    const SpriteBatch* overlay = nullptr;

    void Reset() {
        cameras.clear();
        batches.clear();
        instances.clear();
        shadow = ShadowPass{};
        hasLight = false;
    }
};

} // namespace eng
