// The renderer subsystem: draws the world once per frame (its Render hook).
//
// The frame: the main light's shadow map, then every enabled camera in increasing depth draws its
// layers into an offscreen picture at the game's own resolution (Screen::Width x Height): opaque
// batches near to far, the background behind them, transparent objects back to front. Then the
// overlay passes (UI) draw 2D quads on top, the picture is scaled letterboxed into the window
// (Screen::ViewportInWindow), the debug UI hook draws in window pixels, and the surface is
// presented. On a software rasteriser a picture that fills the window exactly is drawn straight
// into it instead (RenderSettings::drawIntoWindow), and smooth spheres draw as one flat octagon each
// that finds the sphere per pixel (RenderSettings::sphereImpostors).
//
// Without a surface (headless, no GPU) Render() only counts frames: game code, cameras and
// particles run unchanged. Renderers sharing a mesh and a material state draw as one instanced
// draw; DrawStats tells what the last frame cost.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteBatch.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class GlSurface;
class Screen;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
struct RenderFrame;
struct MaterialState;
struct DrawItem;
class GlBackend;

// [SECTION] Settings: the scene-wide look. Colours are as authored (sRGB, like material colours).
struct RenderSettings {
    // Hemisphere ambient: what faces pointing up and down receive without the sun.
    Color ambientSky{0.62f, 0.68f, 0.80f, 1.0f};
    Color ambientGround{0.40f, 0.36f, 0.38f, 1.0f};
    // Soft light on silhouettes, 0..1.
    float rimStrength = 0.22f;
    // Behind cameras that clear to colour and have no background material: a vertical gradient.
    bool backgroundGradient = false;
    Color backgroundTop{0.55f, 0.80f, 1.0f, 1.0f};
    Color backgroundBottom{0.95f, 0.97f, 1.0f, 1.0f};
    // Linear distance fog towards fogColor.
    bool fog = false;
    Color fogColor{0.85f, 0.92f, 1.0f, 1.0f};
    float fogStart = 40.0f, fogEnd = 140.0f; // world units from the camera
    // Shadows of the main light: covered distance from the camera, map size in texels,
    // filter taps (1, 4 or 9: more is softer and slower).
    float shadowDistance = 35.0f;
    int shadowMapSize = 1024;
    int shadowFilterTaps = 4;
    // Each tap compares 2x2 texels (free on GPUs, costly in a software rasteriser).
    bool shadowBilinear = true;
    // Detailed casters (over 160 triangles) draw a simplified copy into the shadow map.
    bool simplifyShadowCasters = true;
    // Anti-aliasing samples of the offscreen picture (1 = off; clamped to what the GPU offers).
    int msaaSamples = 4;
    // The 3D scene draws at this fraction of the game resolution (0.25 .. 1) and is stretched to
    // it; overlays (UI) always draw at full resolution. The lever for slow GPUs and CPUs.
    float renderScale = 1.0f;
    // When the window shows the picture at exactly the game resolution (and msaaSamples is 1 and
    // renderScale 1), draw straight into it instead of into an offscreen picture copied there.
    // Only for Mesa's software rasterisers, which keep the window's pixels after presenting so
    // that captures still read the last picture; the developer overlay, drawn into the window,
    // then shows in captures too.
    bool drawIntoWindow = false;
    // Smooth untextured opaque spheres (every vertex on the sphere, normals pointing out) draw as
    // one flat camera-facing octagon each whose pixels find the true sphere: six triangles instead
    // of hundreds, a perfectly round outline, and the same lighting and shadows. For software
    // rasterisers, which shade every small triangle's 4 x 4 pixel blocks in full; a GPU keeps the
    // mesh (and its early depth test).
    bool sphereImpostors = false;
};

// What SetSurface switches to on a software rasteriser (llvmpipe, softpipe, SwiftShader): no
// multisampling, one bilinear shadow tap, the picture drawn straight into the window, spheres as
// impostors. Settings
// changed after SetSurface win.
void ApplySoftwareRasterizerProfile(RenderSettings& settings);

// [SECTION] Renderer
class Renderer : public Subsystem {
  public:
    // surface may be null (headless); it can be given later with SetSurface.
    explicit Renderer(Context& ctx, GlSurface* surface = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // [Surface] Loads GL through the surface and builds the GPU resources; the surface's context
    // must be current. Returns false (the renderer stays headless, the log says why) when the
    // context lacks what we need. Passing null frees the GPU resources: do it before the window
    // destroys its context.
    bool SetSurface(GlSurface* surface);
    bool HasGpu() const { return backend_ != nullptr; }
    // "GL_RENDERER / GL_VERSION" of the context, empty when headless.
    const std::string& GpuDescription() const { return gpuDescription_; }
    // The context rasterises on the CPU (see ApplySoftwareRasterizerProfile).
    bool SoftwareRasterizer() const { return softwareRasterizer_; }

    // [Look]
    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }

    // [Frame]
    void Render() override;
    // Every Render() call, headless ones included.
    int64_t FrameCount() const { return frameCount_; }
    // Frames actually drawn on a GPU.
    int64_t FramesDrawn() const { return framesDrawn_; }
    const DrawStats& LastFrameStats() const { return stats_; }
    // What the last drawn frame handed the GL backend (RenderFrame.h, internal to the module):
    // for tests and tools that check batching and draw order.
    const RenderFrame& LastFrame() const { return *frame_; }

    // [Capture] The game-resolution picture of the last drawn frame (UI included), as a PNG file.
    // False with a message when there is no GPU, no frame yet, or the file cannot be written.
    bool CaptureToPng(const std::string& path, std::string* error = nullptr);
    // Where captures the game names by file name alone belong (the data folder, set at start-up);
    // CapturePath("ss_1.png") is "<folder>/ss_1.png", or the bare name while no folder is set.
    void SetCaptureFolder(std::string folder) { captureFolder_ = std::move(folder); }
    std::string CapturePath(const std::string& fileName) const {
        return captureFolder_.empty() ? fileName : captureFolder_ + "/" + fileName;
    }
    // The same picture as RGBA8, bottom row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // [Overlays] 2D passes drawn over the scene in game pixels, in increasing order (ties: in the
    // order added). Every pass writes into one SpriteBatch, so consecutive quads sharing a texture
    // draw together; each pass starts without a clip rectangle. Returns an id for RemoveOverlayPass.
    int AddOverlayPass(std::function<void(SpriteBatch&)> pass, int order = 0);
    void RemoveOverlayPass(int id);
    // Drawn last, in window pixels, right before the picture is presented (Dear ImGui goes here).
    void SetDebugUiHook(std::function<void(int drawableWidth, int drawableHeight)> hook);

    // [Defaults] Used where a renderer has no material, and for particles without one.
    const MaterialPtr& DefaultMaterial() const { return defaultMaterial_; }
    const MaterialPtr& DefaultParticleMaterial() const { return particleMaterial_; }

    // [Registry] Components add themselves while enabled; game code needs none of this.
    void Register(MeshRenderer& r);
    void Unregister(MeshRenderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);
    void Register(ParticleSystem& p);
    void Unregister(ParticleSystem& p);
    // Enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Light*>& Lights() const { return lights_; }

  private:
    void BuildFrame(int width, int height);
    void BuildCameraPass(const Camera& cam);
    void BuildShadowPass(const Camera& cam, const Light& light);
    uint32_t StateFor(const MaterialPtr& material, MaterialCacheSlot& slot);
    void GatherOverlay();
    void AppendInstances(const DrawItem& item, const Camera* cam);
    // The mesh a caster draws into the shadow map: a simplified copy of detailed meshes.
    const MeshPtr* ShadowMeshFor(const MeshPtr& mesh);
    // Centre (xyz) and radius (w) of a mesh that is a smooth sphere; w = 0 for any other mesh.
    Vec4 SphereOf(const MeshPtr& mesh);
    // The world centre and radius a renderer draws as a sphere impostor; w = 0 when it cannot.
    Vec4 ImpostorSphere(const MeshRenderer& r);

    Context& ctx_;
    GlSurface* surface_ = nullptr;
    std::unique_ptr<GlBackend> backend_;
    std::string gpuDescription_;
    bool softwareRasterizer_ = false;
    RenderSettings settings_;
    DrawStats stats_;
    int64_t frameCount_ = 0;
    int64_t framesDrawn_ = 0;

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;

    struct OverlayPass {
        int id;
        int order;
        std::function<void(SpriteBatch&)> fn;
    };
    std::vector<OverlayPass> overlayPasses_;
    int nextOverlayId_ = 1;
    SpriteBatch overlay_;
    std::function<void(int, int)> debugUiHook_;

    MaterialPtr defaultMaterial_;
    MaterialPtr particleMaterial_;
    MeshPtr particleQuad_;
    MaterialCacheSlot defaultSlot_, particleSlot_;

    // Interned material states; cleared (and the generation bumped) when it grows too big.
    std::vector<MaterialState> states_;
    uint32_t stateGeneration_ = 1;
    struct ShadowProxy {
        std::weak_ptr<Mesh> owner;
        uint64_t version = 0;
        MeshPtr proxy; // null: the mesh is simple enough to cast as it is
    };
    std::unordered_map<const Mesh*, ShadowProxy> shadowProxies_;
    struct SphereFit {
        std::weak_ptr<Mesh> owner;
        uint64_t version = 0;
        Vec4 sphere; // centre, radius (0: not a sphere)
    };
    std::unordered_map<const Mesh*, SphereFit> sphereFits_;
    MeshPtr impostorMesh_; // an octagon round the unit circle: what every sphere impostor draws
    std::unique_ptr<RenderFrame> frame_;
    std::vector<Camera*> cameraOrder_;
    // Scratch for BuildCameraPass: runs of items that draw as one batch [begin, end).
    struct ItemRun {
        float distance;
        uint32_t begin, end;
    };
    std::vector<ItemRun> batchOrder_;
    bool warnedUnknownShader_ = false;
    std::string captureFolder_;
};

} // namespace eng
