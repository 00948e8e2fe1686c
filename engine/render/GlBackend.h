// Backend file: turns a RenderFrame into GL calls. The only place besides GlApi that talks GL.
// Keeps GPU copies of meshes and textures keyed by the CPU object and its Version(), and drops
// them once the CPU object is gone.
#pragma once

#include "engine/render/GlApi.h"
#include "engine/render/RenderFrame.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class GlSurface;
class Log;

class GlBackend {
  public:
    // Null (with the reason in `error`) when the context lacks a function or a shader fails.
    static std::unique_ptr<GlBackend> Create(GlSurface& surface, std::string& error);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    const std::string& Description() const { return description_; }
    // Draws the frame into the game-resolution picture, scales it into the window rectangle
    // (x, y from the bottom-left of the drawable), runs the debug hook and presents.
    void Draw(const RenderFrame& frame, DrawStats& stats, int vx, int vy, int vw, int vh,
              const std::function<void(int, int)>& debugHook);
    // The game-resolution picture of the last frame, bottom row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // GL errors seen so far (each distinct one is reported once by Draw's caller).
    std::string TakeError();

  private:
    struct GpuMesh {
        std::weak_ptr<Mesh> owner;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        GLuint id = 0;
    };
    // One compiled variant of the scene shader (see GlShaderSource: kind, shadows, taps, fog).
    struct SceneProgram {
        GLuint id = 0;
        GLint viewProj, shadowMatrix, uvScaleOffset, shadowNormalOffset, baseMap, shadowMap, lightDir,
            lightColor, ambientSky, ambientGround, cameraPos, surface, emission, gradientTop, gradientBottom,
            fog, fogColor, shadowTexel;
        uint64_t passStamp = 0; // the camera pass whose uniforms it holds
    };

    explicit GlBackend(GlSurface& surface);
    bool Init(std::string& error);
    GLuint Compile(const char* vs, const char* fs, const char* name, const std::string& defines,
                   std::string& error);
    // The variant for a batch, compiled on first use; null (error recorded) when it fails.
    SceneProgram* SceneProgramFor(ShaderKind kind, bool textured, bool shadows, bool fog, int taps,
                                  bool sphere, bool coverage);
    // Binds a variant and gives it the current pass's uniforms if it has not got them yet.
    void UseScene(SceneProgram& p, const RenderFrame& frame, const CameraPass& cam);
    // The picture at width x height; the 3D scene at sceneWidth x sceneHeight (smaller when scaled).
    void EnsureTargets(int width, int height, int sceneWidth, int sceneHeight, int samples);
    void EnsureShadowMap(int size, bool bilinear);
    GpuMesh* MeshFor(const MeshPtr& mesh);
    GLuint TextureFor(const TexturePtr& texture);
    void BindInstances(const GpuMesh& mesh, uint32_t firstInstance);
    void DrawBatches(const RenderFrame& frame, const CameraPass& cam, uint32_t first, uint32_t count,
                     bool transparent, DrawStats& stats);
    void DrawOverlay(const RenderFrame& frame, DrawStats& stats);
    void SweepCaches();
    void FreeTargets();

    GlApi gl_;
    GlSurface& surface_;
    bool gles_ = false;
    std::string description_;
    std::string error_;
    int maxSamples_ = 1;
    bool windowHasDepth_ = false;

    std::unordered_map<int, SceneProgram> scenePrograms_;
    uint64_t passStamp_ = 0;
    bool variantFailed_ = false;
    GLuint depthProgram_ = 0;
    GLint depthViewProj_ = -1;
    GLuint depthSphereProgram_ = 0;
    GLint depthSphereViewProj_ = -1;
    GLuint backgroundProgram_ = 0;
    GLint backgroundTop_ = -1, backgroundBottom_ = -1;
    GLuint spriteProgram_ = 0;
    GLint spriteInvScreen_ = -1, spriteTexture_ = -1;
    GLuint spriteFlatProgram_ = 0;
    GLint spriteFlatInvScreen_ = -1;

    // The scene: multisampled target resolved into `resolve*`, or drawn into `resolve*` directly.
    // With a render scale below 1 the resolved scene is stretched into `picture*` at the game
    // resolution, where the overlay draws; else the resolve target is the picture.
    int targetWidth_ = 0, targetHeight_ = 0, sceneWidth_ = 0, sceneHeight_ = 0, targetSamples_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    GLuint pictureFbo_ = 0, pictureColor_ = 0;
    bool hasPicture_ = false;
    bool pictureInWindow_ = false; // the last frame drew straight into the window's back buffer
    int sceneSamples_ = 1;         // samples per pixel of what the scene draws into this frame
    GLuint PictureFbo() const { return pictureFbo_ ? pictureFbo_ : resolveFbo_; }

    int shadowSize_ = 0;
    bool shadowBilinear_ = true;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    GLuint dummyShadow_ = 0; // bound when there are no shadows: a sampler must point somewhere valid

    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
    size_t spriteCapacity_ = 0, spriteIndexQuads_ = 0;
    GLuint emptyVao_ = 0;
    GLuint whiteTexture_ = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::vector<uint32_t> scratchIndices_;
    std::vector<float> scratchVertices_;
    int64_t frames_ = 0;
};

} // namespace eng
