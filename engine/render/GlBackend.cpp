/*
 * Draws a finished RenderFrame through OpenGL 3.3 or OpenGL ES 3.0 and shows it in the window.
 * Create loads the GL functions and builds the fixed resources; after that, each Draw uploads the
 * instances, renders the shadow map, the cameras and the overlay, then presents. The picture goes
 * either straight into the window or through offscreen targets that are resolved and scaled on the
 * way. Meshes, textures and scene shader variants are built on first use and kept in caches, where
 * an owner handle and a version number tell when a mesh or texture copy is out of date. Errors met
 * during a frame wait in error_ until TakeError collects them. A current GL context is needed
 * throughout, including in the destructor.
 */
#include "engine/render/GlBackend.h"

#include "engine/platform/GlSurface.h"
#include "engine/render/GlShaderSource.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace eng {

namespace {

constexpr GLuint kInstanceAttrib = 3; // 3..6 model matrix columns, 7 colour
constexpr GLsizei kInstanceStride = sizeof(InstanceData);
// One interleaved vertex is position (3 floats), normal (3) and uv (2), 32 bytes in all. MeshFor
// writes the floats in this order and sets attributes 0 to 2 to match, so the two must change
// together.
constexpr GLsizei kMeshStride = 8 * sizeof(float);

// The shaders' gamma 2 (see ToLinear in GlShaderSource).
Vec3 Linear(Color c) {
    // Clamping comes before squaring, so a channel of 0.5 becomes 0.25 and one of 1.8 becomes 1.
    // Anything brighter than 1 has to be applied afterwards, as UseScene does with the light
    // intensity. Alpha is dropped.
    float r = Clamp01(c.r), g = Clamp01(c.g), b = Clamp01(c.b);
    return {r * r, g * g, b * b};
}

// Packs a shader variant into one integer: kind in the low two bits, shadows 4, fog 8, textured
// 16, taps in bits 5 to 8, sphere in bit 9, coverage in bit 10. Textured with shadows, fog and 4
// taps gives 4 + 8 + 16 + 128 = 156 plus the kind. Taps must stay below 16 and the kind below 4,
// or two variants would share a key.
int VariantKey(ShaderKind kind, bool textured, bool shadows, bool fog, int taps, bool sphere, bool coverage) {
    return static_cast<int>(kind) | (shadows ? 4 : 0) | (fog ? 8 : 0) | (textured ? 16 : 0) | (taps << 5) |
           (sphere ? 1 << 9 : 0) | (coverage ? 1 << 10 : 0);
}

// With a buffer bound, GL reads these pointer arguments as byte offsets into it, so the number is
// passed in pointer form and never dereferenced here.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

GlBackend::GlBackend(GlSurface& surface) : surface_(surface) {}

// Returns null and fills error when Init fails. The half-built object is then destroyed, so the
// destructor has to cope with names that are still zero and functions that were not loaded.
std::unique_ptr<GlBackend> GlBackend::Create(GlSurface& surface, std::string& error) {
    std::unique_ptr<GlBackend> b(new GlBackend(surface));
    if (!b->Init(error)) return nullptr;
    return b;
}

bool GlBackend::Init(std::string& error) {
    std::string missing;
    // Has to come first, because every later step calls through the function table that this
    // fills.
    if (!gl_.Load(surface_, missing)) {
        error = "GL functions missing: " + missing;
        return false;
    }
    gles_ = surface_.IsGles();
    auto str = [&](GLenum e) {
        const GLubyte* s = gl_.GetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description_ = str(GL_RENDERER) + " / " + str(GL_VERSION);
    gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // Keeps the later clamps to the range 1..maxSamples_ valid even if the query reports 0 or
    // leaves the value unset.
    if (maxSamples_ < 1) maxSamples_ = 1;
    // Drawing straight into the window needs a depth buffer there.
    GLint depthType = GL_NONE, depthBits = 0;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                            &depthType);
    // The depth size is asked for only if the window has a depth attachment, since querying a
    // missing one is a GL error. Without it depthBits stays 0 and the test below fails.
    if (depthType != GL_NONE)
        gl_.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                                GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // Reading the error also clears it, so a failed query here means no direct drawing and does
    // not trip the resource check at the end of Init.
    windowHasDepth_ = gl_.GetError() == GL_NO_ERROR && depthBits >= 16;

    // Compile appends to error and all five programs are tried before the check below, so one
    // failed start reports every broken shader at once.
    depthProgram_ = Compile(GlShaderSource::kDepthVertex, GlShaderSource::kDepthFragment, "depth", "", error);
    depthSphereProgram_ = Compile(GlShaderSource::kDepthSphereVertex, GlShaderSource::kDepthSphereFragment,
                                  "depth sphere", "", error);
    backgroundProgram_ = Compile(GlShaderSource::kBackgroundVertex, GlShaderSource::kBackgroundFragment,
                                 "background", "", error);
    spriteProgram_ =
        Compile(GlShaderSource::kSpriteVertex, GlShaderSource::kSpriteFragment, "sprite", "", error);
    spriteFlatProgram_ =
        Compile(GlShaderSource::kSpriteVertex, GlShaderSource::kSpriteFlatFragment, "sprite flat", "", error);
    if (!depthProgram_ || !depthSphereProgram_ || !backgroundProgram_ || !spriteProgram_ ||
        !spriteFlatProgram_)
        return false;
    // The most used variant proves the scene shader compiles here; the others follow on first use.
    if (!SceneProgramFor(ShaderKind::Lit, true, true, true, 4, false, false)) {
        // SceneProgramFor reports into error_ and not into the caller's string, so the message is
        // copied over here.
        error = error_;
        return false;
    }

    auto loc = [&](GLuint p, const char* n) { return gl_.GetUniformLocation(p, n); };
    depthViewProj_ = loc(depthProgram_, "uViewProj");
    depthSphereViewProj_ = loc(depthSphereProgram_, "uViewProj");
    backgroundTop_ = loc(backgroundProgram_, "uTop");
    backgroundBottom_ = loc(backgroundProgram_, "uBottom");
    spriteInvScreen_ = loc(spriteProgram_, "uInvScreen");
    spriteTexture_ = loc(spriteProgram_, "uTexture");
    spriteFlatInvScreen_ = loc(spriteFlatProgram_, "uInvScreen");

    gl_.UseProgram(spriteProgram_);
    // A sampler's texture unit is stored in the program, so setting it once is enough; DrawOverlay
    // then only binds textures on unit 0.
    gl_.Uniform1i(spriteTexture_, 0);
    gl_.UseProgram(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    // TextureFor returns this texture for a missing or unusable image, and DrawOverlay compares
    // against its name to pick the flat sprite program.
    gl_.GenTextures(1, &whiteTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // A 1x1 depth texture at the far plane: "never in shadow" when shadows are off.
    const uint32_t far = 0xFFFFFFFFu;
    gl_.GenTextures(1, &dummyShadow_);
    gl_.BindTexture(GL_TEXTURE_2D, dummyShadow_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   &far);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The comparison passes when the reference depth is at most the stored one. The stored depth
    // is the maximum, 1.0, so any reference from 0 to 1 counts as lit.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.BindTexture(GL_TEXTURE_2D, 0);

    gl_.GenBuffers(1, &instanceVbo_);
    // The background triangle has no vertex attributes, but a core profile still refuses to draw
    // unless some vertex array is bound.
    gl_.GenVertexArrays(1, &emptyVao_);
    gl_.GenVertexArrays(1, &spriteVao_);
    gl_.GenBuffers(1, &spriteVbo_);
    gl_.GenBuffers(1, &spriteIbo_);
    // The vertex array records the attribute layout and the index buffer binding, so DrawOverlay
    // gets both back with a single bind.
    gl_.BindVertexArray(spriteVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
    gl_.EnableVertexAttribArray(0);
    gl_.EnableVertexAttribArray(1);
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                            Offset(offsetof(SpriteVertex, x)));
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                            Offset(offsetof(SpriteVertex, u)));
    // Colours travel as four bytes and are normalised, so 255 reaches the shader as 1.0.
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                            Offset(offsetof(SpriteVertex, r)));
    // Unbound so that a later index buffer bind cannot replace the one recorded for sprites.
    gl_.BindVertexArray(0);

    GLenum err = gl_.GetError();
    if (err != GL_NO_ERROR) {
        error = "GL error " + std::to_string(err) + " while creating the renderer's resources";
        return false;
    }
    return true;
}

// Builds a program from prefix, defines and source, joined in that order because the version
// directive must come before anything else. The sources therefore must not carry a version line of
// their own. Returns 0 on failure and appends the driver's log to error, leaving no shader or
// program object behind.
GLuint GlBackend::Compile(const char* vs, const char* fs, const char* name, const std::string& defines,
                          std::string& error) {
    const char* prefix = gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 "precision highp sampler2DShadow;\n"
                               : "#version 330 core\n";
    auto stage = [&](GLenum type, const char* src) -> GLuint {
        GLuint sh = gl_.CreateShader(type);
        const char* parts[3] = {prefix, defines.c_str(), src};
        // The null length array tells GL that the three strings are zero-terminated.
        gl_.ShaderSource(sh, 3, parts, nullptr);
        gl_.CompileShader(sh);
        GLint ok = 0;
        gl_.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl_.GetShaderInfoLog(sh, sizeof(log), nullptr, log);
            error += std::string("shader '") + name + (type == GL_VERTEX_SHADER ? "' vertex" : "' fragment") +
                     " stage does not compile: " + log;
            gl_.DeleteShader(sh);
            return 0;
        }
        return sh;
    };
    // Both stages are compiled before either is checked, so a mistake in each shows up in the same
    // message.
    GLuint v = stage(GL_VERTEX_SHADER, vs);
    GLuint f = stage(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) gl_.DeleteShader(v);
        if (f) gl_.DeleteShader(f);
        return 0;
    }
    GLuint p = gl_.CreateProgram();
    gl_.AttachShader(p, v);
    gl_.AttachShader(p, f);
    gl_.LinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program, so nothing
    // else has to remember these two names.
    gl_.DeleteShader(v);
    gl_.DeleteShader(f);
    GLint ok = 0;
    gl_.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl_.GetProgramInfoLog(p, sizeof(log), nullptr, log);
        error += std::string("shader '") + name + "' does not link: " + log;
        gl_.DeleteProgram(p);
        return 0;
    }
    return p;
}

// Also runs after a failed Init. If the functions never loaded, the caches are empty and their
// loops make no calls, while the unconditional deletes below test the function pointer first. GL
// ignores deletion of name 0, so resources that were never created need no check of their own.
GlBackend::~GlBackend() {
    for (auto& [mesh, g] : meshes_) {
        gl_.DeleteVertexArrays(1, &g.vao);
        gl_.DeleteBuffers(1, &g.vbo);
        gl_.DeleteBuffers(1, &g.ibo);
    }
    for (auto& [tex, g] : textures_)
        gl_.DeleteTextures(1, &g.id);
    FreeTargets();
    if (shadowFbo_) gl_.DeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) gl_.DeleteTextures(1, &shadowTexture_);
    GLuint textures[2] = {whiteTexture_, dummyShadow_};
    if (gl_.DeleteTextures) gl_.DeleteTextures(2, textures);
    GLuint buffers[3] = {instanceVbo_, spriteVbo_, spriteIbo_};
    if (gl_.DeleteBuffers) gl_.DeleteBuffers(3, buffers);
    GLuint vaos[2] = {emptyVao_, spriteVao_};
    if (gl_.DeleteVertexArrays) gl_.DeleteVertexArrays(2, vaos);
    for (auto& [key, p] : scenePrograms_)
        if (p.id) gl_.DeleteProgram(p.id);
    for (GLuint p :
         {depthProgram_, depthSphereProgram_, backgroundProgram_, spriteProgram_, spriteFlatProgram_})
        if (p && gl_.DeleteProgram) gl_.DeleteProgram(p);
}

// Finds or builds the scene program for a set of features. Options that cannot matter are first
// folded to one value, so that equivalent requests share a program and fewer variants are
// compiled. Returns null for a variant that does not compile, and DrawBatches then skips the
// batch. DrawBatches also compares the returned pointers between batches, so the map must not move
// its elements on insertion.
GlBackend::SceneProgram* GlBackend::SceneProgramFor(ShaderKind kind, bool textured, bool shadows, bool fog,
                                                    int taps, bool sphere, bool coverage) {
    // The tap count is rounded up to one of the three supported filters: 0 becomes 1, 3 becomes 4,
    // and 6 or more becomes 9.
    taps = taps <= 1 ? 1 : (taps <= 4 ? 4 : 9);
    if (kind != ShaderKind::Lit) shadows = false, taps = 1;
    // Without shadows the tap count has no effect, so it is fixed at 1; otherwise the same shader
    // would be compiled once for each filter setting.
    if (!shadows) taps = 1;
    if (kind == ShaderKind::Gradient) textured = false;
    if (!sphere) coverage = false;
    int key = VariantKey(kind, textured, shadows, fog, taps, sphere, coverage);
    auto it = scenePrograms_.find(key);
    // A failed variant is found here with id 0 and gives null at once, so a broken shader is not
    // compiled again for every batch.
    if (it != scenePrograms_.end()) return it->second.id ? &it->second : nullptr;
    std::string defines = kind == ShaderKind::Lit     ? "#define SHADER_LIT\n"
                          : kind == ShaderKind::Unlit ? "#define SHADER_UNLIT\n"
                                                      : "#define SHADER_GRADIENT\n";
    if (textured) defines += "#define TEXTURED\n";
    if (shadows) defines += "#define SHADOWS\n#define SHADOW_TAPS " + std::to_string(taps) + "\n";
    if (fog) defines += "#define FOG\n";
    if (sphere) defines += coverage ? "#define SPHERE\n#define SPHERE_COVERAGE\n" : "#define SPHERE\n";
    // The entry is created before compiling, so a failure is remembered as well.
    SceneProgram& p = scenePrograms_[key];
    std::string error;
    p.id = Compile(GlShaderSource::kSceneVertex, GlShaderSource::kSceneFragment, "scene", defines, error);
    if (!p.id) {
        // Only the first failing variant is reported. The flag stays set after TakeError, which
        // keeps a string of similar failures from filling the log.
        if (!variantFailed_) error_ += error;
        variantFailed_ = true;
        return nullptr;
    }
    // A uniform that the chosen defines leave unused gets location -1, and GL ignores writes to
    // it. That lets UseScene and DrawBatches set the same uniforms for any variant.
    auto loc = [&](const char* n) { return gl_.GetUniformLocation(p.id, n); };
    p.viewProj = loc("uViewProj");
    p.shadowMatrix = loc("uShadowMatrix");
    p.uvScaleOffset = loc("uUvScaleOffset");
    p.shadowNormalOffset = loc("uShadowNormalOffset");
    p.baseMap = loc("uBaseMap");
    p.shadowMap = loc("uShadowMap");
    p.lightDir = loc("uLightDir");
    p.lightColor = loc("uLightColor");
    p.ambientSky = loc("uAmbientSky");
    p.ambientGround = loc("uAmbientGround");
    p.cameraPos = loc("uCameraPos");
    p.surface = loc("uSurface");
    p.emission = loc("uEmission");
    p.gradientTop = loc("uGradientTop");
    p.gradientBottom = loc("uGradientBottom");
    p.fog = loc("uFog");
    p.fogColor = loc("uFogColor");
    p.shadowTexel = loc("uShadowTexel");
    gl_.UseProgram(p.id);
    // Base map on unit 0 and shadow map on unit 1, matching the units that DrawBatches and Draw
    // bind to.
    gl_.Uniform1i(p.baseMap, 0);
    gl_.Uniform1i(p.shadowMap, 1);
    return &p;
}

// Makes a program current and gives it the values that stay fixed for one camera pass. Uniforms
// belong to the program, so when DrawBatches switches back and forth between variants, each needs
// this upload just once per pass; Draw raises passStamp_ for each camera to ask for a new one.
void GlBackend::UseScene(SceneProgram& p, const RenderFrame& frame, const CameraPass& cam) {
    gl_.UseProgram(p.id);
    if (p.passStamp == passStamp_) return;
    p.passStamp = passStamp_;
    const RenderSettings& set = frame.settings;
    Vec3 sky = Linear(set.ambientSky), ground = Linear(set.ambientGround), fogc = Linear(set.fogColor);
    // The intensity multiplies the already linear colour and may exceed 1. Without a light the
    // colour is black, which leaves the shader variants unchanged.
    Vec3 lc = frame.hasLight ? Linear(frame.lightColor) * frame.lightIntensity : Vec3{};
    gl_.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, cam.viewProjection.m);
    gl_.Uniform3f(p.cameraPos, cam.position.x, cam.position.y, cam.position.z);
    gl_.Uniform3f(p.lightDir, frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
    gl_.Uniform3f(p.lightColor, lc.x, lc.y, lc.z);
    gl_.Uniform3f(p.ambientSky, sky.x, sky.y, sky.z);
    gl_.Uniform3f(p.ambientGround, ground.x, ground.y, ground.z);
    // The shader gets the reciprocal of the fog range: start 10 and end 60 give 1 / 50 = 0.02. The
    // lower bound covers an equal or reversed start and end, which would otherwise divide by zero
    // or turn the sign.
    float fogSpan = std::max(set.fogEnd - set.fogStart, 1e-3f);
    gl_.Uniform2f(p.fog, set.fogStart, 1.0f / fogSpan);
    gl_.Uniform3f(p.fogColor, fogc.x, fogc.y, fogc.z);
    gl_.UniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, frame.shadow.textureMatrix.m);
    // The offset follows the shadow map's resolution: a texelWorld of 0.02 gives 0.03, and a
    // coarser map gives a larger offset.
    gl_.Uniform1f(p.shadowNormalOffset, frame.shadow.texelWorld * 1.5f);
    // The size of one shadow texel in texture coordinates, 1/2048 for a 2048 map. The lower bound
    // avoids dividing by zero while no shadow map has been made.
    float texel = 1.0f / static_cast<float>(std::max(shadowSize_, 1));
    gl_.Uniform2f(p.shadowTexel, texel, texel);
}

// Deletes the offscreen targets and clears the remembered sizes, so the next EnsureTargets cannot
// mistake them for a match. hasPicture_ is cleared too, because the picture that ReadPixels would
// fetch is gone. The function pointer is tested because the destructor may call this after loading
// has failed.
void GlBackend::FreeTargets() {
    if (!gl_.DeleteFramebuffers) return;
    GLuint fbos[3] = {msaaFbo_, resolveFbo_, pictureFbo_};
    GLuint rbs[5] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_, pictureColor_};
    gl_.DeleteFramebuffers(3, fbos);
    gl_.DeleteRenderbuffers(5, rbs);
    msaaFbo_ = resolveFbo_ = pictureFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = resolveDepth_ =
        pictureColor_ = 0;
    targetWidth_ = targetHeight_ = sceneWidth_ = sceneHeight_ = targetSamples_ = 0;
    hasPicture_ = false;
}

// Makes the offscreen targets fit the frame, or returns at once if they already do. The scene is
// drawn into msaaFbo_ when multisampling and into resolveFbo_ otherwise; pictureFbo_ exists only
// when the scene and the game differ in size. A zero name thus tells Draw that a stage is not in
// use.
void GlBackend::EnsureTargets(int width, int height, int sceneWidth, int sceneHeight, int samples) {
    // Clamped before the comparison, so a request for 8 samples where 4 is the limit matches the
    // existing targets and does not rebuild them each frame.
    samples = std::clamp(samples, 1, std::max(maxSamples_, 1));
    if (width == targetWidth_ && height == targetHeight_ && sceneWidth == sceneWidth_ &&
        sceneHeight == sceneHeight_ && samples == targetSamples_)
        return;
    FreeTargets();
    targetWidth_ = width;
    targetHeight_ = height;
    sceneWidth_ = sceneWidth;
    sceneHeight_ = sceneHeight;
    targetSamples_ = samples;
    auto renderbufferSized = [&](GLuint& rb, GLenum format, int s, int w, int h) {
        gl_.GenRenderbuffers(1, &rb);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, rb);
        if (s > 1)
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, w, h);
        else
            gl_.RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    };
    auto renderbuffer = [&](GLuint& rb, GLenum format, int s) {
        renderbufferSized(rb, format, s, sceneWidth, sceneHeight);
    };
    // For a 1920x1080 frame at scale 0.5, the scene targets are 960x540 and this one is 1920x1080.
    // It needs no depth, since only a blit and the overlay write to it.
    if (sceneWidth != width || sceneHeight != height) {
        gl_.GenFramebuffers(1, &pictureFbo_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
        renderbufferSized(pictureColor_, GL_RGB8, 1, width, height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pictureColor_);
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && error_.empty())
            error_ = "the game-resolution picture framebuffer is incomplete";
    }
    gl_.GenFramebuffers(1, &resolveFbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    // No alpha channel: the picture is opaque by construction. Keeping alpha at one with a colour
    // mask instead made a software rasteriser read back every pixel it wrote.
    renderbuffer(resolveColor_, GL_RGB8, 1);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    // Depth belongs to whichever framebuffer the scene is drawn into, so just one depth buffer is
    // made. The multisampled colour uses the same format as the resolve target, which OpenGL ES
    // demands for a resolving blit.
    if (samples > 1) {
        gl_.GenFramebuffers(1, &msaaFbo_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        renderbuffer(msaaColor_, GL_RGB8, samples);
        renderbuffer(msaaDepth_, GL_DEPTH_COMPONENT24, samples);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    } else {
        renderbuffer(resolveDepth_, GL_DEPTH_COMPONENT24, 1);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
    }
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && error_.empty())
        error_ = "the offscreen picture framebuffer is incomplete";
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Keeps one square depth texture with its framebuffer. A new size rebuilds both, while a change of
// filter only updates the texture's parameters.
void GlBackend::EnsureShadowMap(int size, bool bilinear) {
    if (size == shadowSize_ && shadowTexture_) {
        if (bilinear != shadowBilinear_) {
            shadowBilinear_ = bilinear;
            GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
            gl_.BindTexture(GL_TEXTURE_2D, shadowTexture_);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        return;
    }
    shadowBilinear_ = bilinear;
    if (shadowFbo_) gl_.DeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) gl_.DeleteTextures(1, &shadowTexture_);
    shadowSize_ = size;
    gl_.GenTextures(1, &shadowTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    // Linear filtering on a comparison texture gives a 2x2 percentage-closer filter per lookup.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    // Lookups past the border reuse the edge texels, so the far side of the map cannot wrap round
    // into view.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.GenFramebuffers(1, &shadowFbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, and desktop GL can count a framebuffer as incomplete while
    // its draw or read buffer names a missing one.
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && error_.empty())
        error_ = "the shadow map framebuffer is incomplete";
    gl_.BindTexture(GL_TEXTURE_2D, 0);
}

// Returns the GPU copy of a mesh, uploading it when it is new or its version has changed, and null
// when there is nothing to draw. An upload changes the bound vertex array and array buffer, so
// callers must use BindInstances after this call and not before.
GlBackend::GpuMesh* GlBackend::MeshFor(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    // An expired owner means this address now belongs to a different mesh.
    bool stale = g.owner.expired() || g.version != mesh->Version();
    // A newly inserted entry has an empty owner, which counts as expired, so first use takes the
    // same path as a changed mesh.
    if (!stale) return &g;
    // Buffer names and layout are made once per entry and reused by later uploads, even when the
    // address has passed to another mesh.
    if (!g.vao) {
        gl_.GenVertexArrays(1, &g.vao);
        gl_.GenBuffers(1, &g.vbo);
        gl_.GenBuffers(1, &g.ibo);
        gl_.BindVertexArray(g.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        for (GLuint a = 0; a < 3; ++a)
            gl_.EnableVertexAttribArray(a);
        gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kMeshStride, Offset(0));
        gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kMeshStride, Offset(3 * sizeof(float)));
        gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kMeshStride, Offset(6 * sizeof(float)));
        // Attributes 3 to 7 advance once per instance. Only that is recorded here; where they read
        // from differs for each batch and is set in BindInstances.
        for (GLuint a = kInstanceAttrib; a < kInstanceAttrib + 5; ++a) {
            gl_.EnableVertexAttribArray(a);
            gl_.VertexAttribDivisor(a, 1);
        }
    } else {
        // Binding the vertex array brings back its index buffer, but the array buffer binding is
        // not part of it and has to be set separately.
        gl_.BindVertexArray(g.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    const Mesh& m = *mesh;
    size_t n = m.positions.size();
    scratchVertices_.resize(n * 8);
    // Normals and uvs are used only if there is one per vertex. With any other count the whole
    // array is ignored, in favour of an upward normal or a zero uv, so the loop never reads past a
    // short array.
    bool hasNormals = m.normals.size() == n, hasUvs = m.uvs.size() == n;
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratchVertices_[i * 8];
        Vec3 p = m.positions[i];
        Vec3 nn = hasNormals ? m.normals[i] : Vec3::Up();
        Vec2 uv = hasUvs ? m.uvs[i] : Vec2{};
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x, v[7] = uv.y;
    }
    // Indices past the vertex array would read out of bounds on some drivers: clamp them to 0.
    scratchIndices_.assign(m.indices.begin(), m.indices.end());
    for (uint32_t& i : scratchIndices_)
        if (i >= n) i = 0;
    // BufferData replaces the whole storage, so a changed mesh may be larger or smaller than
    // before.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchVertices_.size() * sizeof(float)),
                   scratchVertices_.data(), GL_STATIC_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(scratchIndices_.size() * sizeof(uint32_t)), scratchIndices_.data(),
                   GL_STATIC_DRAW);
    // Rounded down to whole triangles: 10 indices draw 9.
    g.indexCount = static_cast<GLsizei>(scratchIndices_.size() / 3 * 3);
    // The cache can ask whether the owner has expired, so it does not keep the mesh alive;
    // SweepCaches later frees entries left behind this way.
    g.owner = mesh;
    g.version = mesh->Version();
    return &g;
}

// Returns the GL texture for an image, uploading it when it is new or changed. It binds to the
// active texture unit while doing so, so callers select unit 0 first; on unit 1 an upload would
// push out the shadow map.
GLuint GlBackend::TextureFor(const TexturePtr& texture) {
    // A 2x2 image needs 16 bytes; with fewer, GL would read past the end of the array, so the
    // white texture is used. The product is computed in size_t so that large dimensions do not
    // overflow an int.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
        return whiteTexture_;
    GpuTexture& g = textures_[texture.get()];
    if (!g.owner.expired() && g.version == texture->Version()) return g.id;
    // Changed pixels go into a fresh texture object. Updating one that queued frames still read
    // from raced in Mesa's llvmpipe (old pixels now and then); a new name is safe everywhere.
    if (g.id) gl_.DeleteTextures(1, &g.id);
    gl_.GenTextures(1, &g.id);
    gl_.BindTexture(GL_TEXTURE_2D, g.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->rgba.data());
    if (texture->filterLinear) {
        // The mipmaps are derived from level 0, so this must follow the upload. The filter below
        // needs the full chain, or the texture would be incomplete.
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Must be set even though no filtering is wanted, because GL's default minifying filter
        // expects mipmaps and there are none here.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.owner = texture;
    g.version = texture->Version();
    return g.id;
}

// Points the per-instance attributes at one batch's part of the shared instance buffer. GL 3.3 and
// ES 3.0 have no draw call that takes a first instance, so the start goes into the attribute
// offsets and has to be set again for each batch.
void GlBackend::BindInstances(const GpuMesh& mesh, uint32_t firstInstance) {
    gl_.BindVertexArray(mesh.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    // The matrix takes four attributes of 16 bytes each, at base + 0, 16, 32 and 48, so it must be
    // the first member of InstanceData. The colour is located by offsetof and may sit anywhere.
    for (GLuint c = 0; c < 4; ++c)
        gl_.VertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                Offset(base + c * 4 * sizeof(float)));
    gl_.VertexAttribPointer(kInstanceAttrib + 4, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            Offset(base + offsetof(InstanceData, color)));
}

// Draws a range of batches for one camera, in the given order. The last program, material, cull
// mode and blend mode are remembered to avoid setting the same state again, so batches sorted by
// state cost less. The caller sets the depth state and turns blending on or off.
void GlBackend::DrawBatches(const RenderFrame& frame, const CameraPass& cam, uint32_t first, uint32_t count,
                            bool transparent, DrawStats& stats) {
    const std::vector<MaterialState>& states = *frame.states;
    const RenderSettings& set = frame.settings;
    SceneProgram* current = nullptr;
    uint32_t lastState = 0xFFFFFFFFu;
    // The value -1 matches no real mode, so the first batch sets the state whatever an earlier
    // pass left behind.
    int lastCull = -1;
    int lastBlend = -1;
    for (uint32_t i = first; i < first + count; ++i) {
        const DrawBatch& b = frame.batches[i];
        GpuMesh* mesh = MeshFor(*b.mesh);
        if (!mesh || b.instanceCount == 0) continue;
        const MaterialState& st = states[b.state];
        bool shadows = frame.shadow.enabled && b.receiveShadows && st.shader == ShaderKind::Lit;
        bool textured = st.baseMap && st.baseMap->width > 0;
        // Alpha to coverage turns alpha into a sample mask, which is of use only when the target
        // has several samples.
        bool coverage = b.sphereImpostor && sceneSamples_ > 1;
        SceneProgram* program = SceneProgramFor(st.shader, textured, shadows, set.fog, set.shadowFilterTaps,
                                                b.sphereImpostor, coverage);
        if (!program) continue;
        if (program != current) {
            current = program;
            UseScene(*program, frame, cam);
            lastState = 0xFFFFFFFFu; // material uniforms live in the program: set them again
        }
        if (b.state != lastState) {
            lastState = b.state;
            gl_.Uniform4f(program->uvScaleOffset, st.uvScaleOffset.x, st.uvScaleOffset.y, st.uvScaleOffset.z,
                          st.uvScaleOffset.w);
            gl_.Uniform4f(program->surface, st.metallic, st.smoothness, set.rimStrength,
                          frame.shadow.strength);
            Vec3 e = Linear(st.emission);
            gl_.Uniform3f(program->emission, e.x, e.y, e.z);
            gl_.Uniform4f(program->gradientTop, st.gradientTop.r, st.gradientTop.g, st.gradientTop.b,
                          st.gradientTop.a);
            gl_.Uniform4f(program->gradientBottom, st.gradientBottom.r, st.gradientBottom.g,
                          st.gradientBottom.b, st.gradientBottom.a);
            // Selected before TextureFor is called, since an upload there binds to the active unit
            // and unit 1 holds the shadow map.
            gl_.ActiveTexture(GL_TEXTURE0);
            gl_.BindTexture(GL_TEXTURE_2D, TextureFor(st.baseMap));
            // An impostor's quad faces the camera by construction; its winding says nothing.
            int cull = st.doubleSided || b.sphereImpostor ? 0 : 1;
            if (cull != lastCull) {
                lastCull = cull;
                if (cull)
                    gl_.Enable(GL_CULL_FACE);
                else
                    gl_.Disable(GL_CULL_FACE);
            }
            int blend = static_cast<int>(st.blend);
            if (transparent && blend != lastBlend) {
                lastBlend = blend;
                // With colour 0.8 and alpha 0.5 over 0.4, additive gives 0.4 + 0.4 = 0.8 and
                // ordinary blending gives 0.4 + 0.2 = 0.6. The factors for alpha keep the target's
                // own value in both cases.
                if (st.blend == BlendMode::Additive)
                    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else
                    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            }
        }
        // Placed after MeshFor, which may have left another mesh's vertex array or buffer bound.
        BindInstances(*mesh, b.firstInstance);
        // Switched on for this draw alone, or the alpha of ordinary materials would also thin out
        // their samples.
        if (coverage) gl_.Enable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        gl_.DrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, Offset(0),
                                  static_cast<GLsizei>(b.instanceCount));
        if (coverage) gl_.Disable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        stats.drawCalls++;
        // Widened before multiplying, so that many instances of a large mesh do not overflow: 36
        // indices and 100 instances add 1200 triangles.
        stats.triangles += static_cast<int64_t>(mesh->indexCount / 3) * b.instanceCount;
        stats.instances += static_cast<int>(b.instanceCount);
        if (b.sphereImpostor) stats.sphereImpostors += static_cast<int>(b.instanceCount);
    }
}

// Draws the sprite quads in batch order over whatever framebuffer is bound, so Draw must choose
// the target and the viewport first. Later quads cover earlier ones, as there is no depth test.
void GlBackend::DrawOverlay(const RenderFrame& frame, DrawStats& stats) {
    const SpriteBatch* batch = frame.overlay;
    if (!batch || batch->QuadCount() == 0) return;
    size_t quads = static_cast<size_t>(batch->QuadCount());
    gl_.BindVertexArray(spriteVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    size_t bytes = batch->Vertices().size() * sizeof(SpriteVertex);
    // Growing to twice the need keeps a slowly growing overlay from reallocating on each frame.
    if (bytes > spriteCapacity_) {
        spriteCapacity_ = bytes * 2;
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch->Vertices().data());
    // The index pattern is the same for any set of quads, so it is rebuilt only when more quads
    // are needed than it covers. Quad 2 owns vertices 8 to 11 and gets 8, 9, 10 and 8, 10, 11. The
    // upload reaches the sprite index buffer through the vertex array bound above.
    if (quads > spriteIndexQuads_) {
        spriteIndexQuads_ = quads * 2;
        scratchIndices_.resize(spriteIndexQuads_ * 6);
        for (size_t q = 0; q < spriteIndexQuads_; ++q) {
            uint32_t v = static_cast<uint32_t>(q * 4);
            uint32_t* idx = &scratchIndices_[q * 6];
            idx[0] = v, idx[1] = v + 1, idx[2] = v + 2, idx[3] = v, idx[4] = v + 2, idx[5] = v + 3;
        }
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(scratchIndices_.size() * sizeof(uint32_t)),
                       scratchIndices_.data(), GL_STATIC_DRAW);
    }
    // Sprite positions are relative to the game resolution, not the window, so the overlay scales
    // together with the picture.
    float invW = 1.0f / static_cast<float>(frame.width), invH = 1.0f / static_cast<float>(frame.height);
    // A uniform write goes to the current program, so each one is made current in turn. The
    // textured program comes last, to agree with the initial value of program below.
    gl_.UseProgram(spriteFlatProgram_);
    gl_.Uniform2f(spriteFlatInvScreen_, invW, invH);
    gl_.UseProgram(spriteProgram_);
    gl_.Uniform2f(spriteInvScreen_, invW, invH);
    GLuint program = spriteProgram_;
    gl_.Disable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl_.ActiveTexture(GL_TEXTURE0);
    bool scissor = false;
    for (const SpriteDraw& d : batch->Draws()) {
        if (d.quadCount == 0) continue;
        if (d.clipped) {
            if (!scissor) gl_.Enable(GL_SCISSOR_TEST);
            scissor = true;
            // The clip rectangle is rounded outwards so that partly covered pixels are kept: x
            // 10.4 with width 20.2 runs to 30.6 and becomes 10 to 31, a width of 21.
            int x0 = static_cast<int>(std::floor(d.clip.x)), y0 = static_cast<int>(std::floor(d.clip.y));
            int x1 = static_cast<int>(std::ceil(d.clip.x + d.clip.w)),
                y1 = static_cast<int>(std::ceil(d.clip.y + d.clip.h));
            // A negative width or height is a GL error, so an inverted rectangle becomes an empty
            // one.
            gl_.Scissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else if (scissor) {
            gl_.Disable(GL_SCISSOR_TEST);
            scissor = false;
        }
        GLuint texture = TextureFor(d.texture);
        // Sprites without a usable image use the flat program, so no texture has to be bound for
        // them.
        GLuint wanted = texture == whiteTexture_ ? spriteFlatProgram_ : spriteProgram_;
        if (wanted != program) {
            program = wanted;
            gl_.UseProgram(program);
        }
        if (program == spriteProgram_) gl_.BindTexture(GL_TEXTURE_2D, texture);
        // Draws refer to quads by number: firstQuad 3 starts at index 18, which is byte 72.
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quadCount * 6), GL_UNSIGNED_INT,
                         Offset(static_cast<size_t>(d.firstQuad) * 6 * sizeof(uint32_t)));
        stats.drawCalls++;
        stats.overlayDrawCalls++;
        stats.triangles += static_cast<int64_t>(d.quadCount) * 2;
    }
    // The scissor also limits clears and blits, so leaving it on would cut off the copy to the
    // window.
    if (scissor) gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
}

// Renders and presents one frame. The vx, vy, vw, vh rectangle is where the picture lands in the
// window, in drawable pixels. The debug hook runs after the picture is in place and before the
// swap, with the window framebuffer bound.
void GlBackend::Draw(const RenderFrame& frame, DrawStats& stats, int vx, int vy, int vw, int vh,
                     const std::function<void(int, int)>& debugHook) {
    ++frames_;
    const RenderSettings& set = frame.settings;
    // A scale of 0.75 renders a 1280x720 frame at 960x540, and one of 0.1 is raised to 0.25. The
    // lower bound of 1 below keeps very small frames from getting an empty target.
    float scale = std::clamp(set.renderScale, 0.25f, 1.0f);
    int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.width) * scale)));
    int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.height) * scale)));
    int dw = surface_.DrawableWidth(), dh = surface_.DrawableHeight();
    // A picture that fills the window exactly, without multisampling or scaling, draws straight
    // into it: the full-screen copy it spares is a large part of a software rasteriser's frame.
    bool direct = set.drawIntoWindow && windowHasDepth_ && std::clamp(set.msaaSamples, 1, maxSamples_) == 1 &&
                  sceneW == frame.width && sceneH == frame.height && vx == 0 && vy == 0 &&
                  vw == frame.width && vh == frame.height && dw == vw && dh == vh;
    if (!direct) EnsureTargets(frame.width, frame.height, sceneW, sceneH, set.msaaSamples);
    pictureInWindow_ = direct;
    stats.pictureInWindow = direct;
    // Read after EnsureTargets, so that it holds the sample count really in use and not the one
    // requested.
    sceneSamples_ = direct ? 1 : std::max(targetSamples_, 1);

    // Every instance of the frame in one upload; batches point into it.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = frame.instances.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        // Grows by half, with a floor of 64 KiB: 100000 bytes of instances reserve 150000.
        instanceCapacity_ = std::max(bytes * 3 / 2, static_cast<size_t>(64 * 1024));
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Storage is renewed even when it is large enough. The driver can then hand out fresh
        // memory and need not wait for draws still reading the previous frame's instances.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.instances.data());

    // Clears obey the scissor and the write masks, so these are put back to a known state before
    // the first clear of the frame.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.FrontFace(GL_CW); // our triangles wind so that Cross(b - a, c - a) faces out: clockwise on screen
    gl_.CullFace(GL_BACK);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.DepthMask(GL_TRUE);

    // [Shadow map]
    if (frame.shadow.enabled) {
        int size = std::max(64, set.shadowMapSize);
        EnsureShadowMap(size, set.shadowBilinear);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        gl_.Viewport(0, 0, size, size);
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
        gl_.Clear(GL_DEPTH_BUFFER_BIT);
        // Closed meshes cast from their back faces: half the triangles, and the lit side never
        // shadows itself. Double-sided surfaces (confetti, leaves) cast from both.
        gl_.Enable(GL_CULL_FACE);
        gl_.CullFace(GL_FRONT);
        // Mirrors the enable above, so the loop touches the cull state only when a batch differs
        // from it.
        int cullOn = 1;
        gl_.Enable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, by more on steep slopes, so that rounding
        // does not make surfaces shadow themselves.
        gl_.PolygonOffset(1.5f, 2.0f);
        // Both depth programs receive the light's matrix up front, because the loop may switch
        // between them at any batch. depthProgram_ is left current, as sphereProgram = false
        // assumes.
        gl_.UseProgram(depthSphereProgram_);
        gl_.UniformMatrix4fv(depthSphereViewProj_, 1, GL_FALSE, frame.shadow.viewProjection.m);
        gl_.UseProgram(depthProgram_);
        gl_.UniformMatrix4fv(depthViewProj_, 1, GL_FALSE, frame.shadow.viewProjection.m);
        bool sphereProgram = false;
        for (uint32_t i = frame.shadow.firstBatch; i < frame.shadow.firstBatch + frame.shadow.batchCount;
             ++i) {
            const DrawBatch& b = frame.batches[i];
            GpuMesh* mesh = MeshFor(*b.mesh);
            if (!mesh || b.instanceCount == 0) continue;
            if (b.sphereImpostor != sphereProgram) {
                sphereProgram = b.sphereImpostor;
                gl_.UseProgram(sphereProgram ? depthSphereProgram_ : depthProgram_);
            }
            int cull = (*frame.states)[b.state].doubleSided || b.sphereImpostor ? 0 : 1;
            if (cull != cullOn) {
                cullOn = cull;
                if (cull)
                    gl_.Enable(GL_CULL_FACE);
                else
                    gl_.Disable(GL_CULL_FACE);
            }
            BindInstances(*mesh, b.firstInstance);
            gl_.DrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, Offset(0),
                                      static_cast<GLsizei>(b.instanceCount));
            stats.drawCalls++;
            stats.shadowDrawCalls++;
            stats.triangles += static_cast<int64_t>(mesh->indexCount / 3) * b.instanceCount;
        }
        // The depth offset and front-face culling are meant for the shadow map alone and would
        // distort the scene pass.
        gl_.Disable(GL_POLYGON_OFFSET_FILL);
        gl_.CullFace(GL_BACK);
    }

    // [Scene]
    gl_.BindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : (msaaFbo_ ? msaaFbo_ : resolveFbo_));
    gl_.Viewport(0, 0, sceneW, sceneH);
    // Cleared once for the frame, so that a first camera that clears only depth, or nothing, still
    // starts from black.
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    gl_.ActiveTexture(GL_TEXTURE1);
    // The shadow sampler gets a valid comparison texture even when shadows are off.
    gl_.BindTexture(GL_TEXTURE_2D, frame.shadow.enabled ? shadowTexture_ : dummyShadow_);

    for (const CameraPass& cam : frame.cameras) {
        // Marks the programs' camera values as out of date, so UseScene uploads them again for
        // this camera.
        ++passStamp_;
        if (cam.clear == CameraClear::Color) {
            Color c = cam.clearColor;
            gl_.ClearColor(c.r, c.g, c.b, 1.0f);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clear == CameraClear::DepthOnly) {
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
        }
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
        gl_.DepthMask(GL_TRUE);
        gl_.Disable(GL_BLEND);
        DrawBatches(frame, cam, cam.firstBatch, cam.opaqueCount, false, stats);

        // The background after the opaques: it only shades pixels nothing covered.
        if (cam.gradient) {
            gl_.UseProgram(backgroundProgram_);
            gl_.Uniform4f(backgroundTop_, cam.gradientTop.r, cam.gradientTop.g, cam.gradientTop.b, 1.0f);
            gl_.Uniform4f(backgroundBottom_, cam.gradientBottom.r, cam.gradientBottom.g, cam.gradientBottom.b,
                          1.0f);
            gl_.DepthMask(GL_FALSE);
            gl_.Disable(GL_CULL_FACE);
            gl_.BindVertexArray(emptyVao_);
            // One triangle without vertex data; the background vertex shader has to make its
            // corners itself. Culling is off, so their winding does not matter.
            gl_.DrawArrays(GL_TRIANGLES, 0, 3);
            stats.drawCalls++;
            stats.triangles += 1;
        }

        if (cam.transparentCount) {
            gl_.Enable(GL_BLEND);
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            // Transparent surfaces are tested against the opaque depth but do not write their own,
            // so one cannot hide another and they blend in batch order.
            gl_.DepthMask(GL_FALSE);
            DrawBatches(frame, cam, cam.firstBatch + cam.opaqueCount, cam.transparentCount, true, stats);
            gl_.Disable(GL_BLEND);
            gl_.DepthMask(GL_TRUE);
        }
    }
    // Averages the samples into resolveFbo_, and does nothing without multisampling. Both
    // rectangles are the same size because a multisampled blit cannot scale; stretching is a
    // separate step.
    auto resolve = [&] {
        if (!msaaFbo_) return;
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        gl_.BlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    if (direct) {
        DrawOverlay(frame, stats);
    } else if (pictureFbo_) {
        // A scaled scene is stretched to the game resolution first, so the UI stays sharp.
        resolve();
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFbo_);
        gl_.BlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                            GL_LINEAR);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
        gl_.Viewport(0, 0, frame.width, frame.height);
        DrawOverlay(frame, stats);
    } else {
        // Without scaling, the scene framebuffer is still bound and already has the game's size,
        // so the overlay is drawn into it. The resolve must come after, or the overlay would be
        // missing from the picture.
        DrawOverlay(frame, stats);
        resolve();
    }

    // [Present]
    hasPicture_ = true;
    // A minimised window may have no area; the frame is then still rendered and can be read back,
    // but not copied. The window is cleared first, so a 1920x1080 picture at vy 60 in a 1920x1200
    // window gets black bars of 60 pixels.
    if (!direct && dw > 0 && dh > 0 && vw > 0 && vh > 0) {
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl_.Viewport(0, 0, dw, dh);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, PictureFbo());
        // An exact fit is copied pixel for pixel; filtering is needed only when the size changes.
        bool sameSize = vw == frame.width && vh == frame.height;
        gl_.BlitFramebuffer(0, 0, frame.width, frame.height, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT,
                            sameSize ? GL_NEAREST : GL_LINEAR);
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.BindVertexArray(0);
    gl_.UseProgram(0);
    if (debugHook) debugHook(dw, dh);
    surface_.SwapBuffers();

    GLenum err = gl_.GetError();
    // The first error is kept until TakeError is called, since later ones are often just its
    // consequences.
    if (err != GL_NO_ERROR && error_.empty())
        error_ = "GL error " + std::to_string(err) + " during the frame";
    // Done after the last draw, when no pointer into the caches is still in use.
    if (frames_ % 600 == 0) SweepCaches();
}

// Copies the last picture as tightly packed RGBA, with the bottom row first as GL delivers it.
// Returns false before the first frame and after the targets are freed. A 640x480 picture needs
// 1228800 bytes.
bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!hasPicture_) return false;
    // The picture lives in the window or in the targets, depending on how the last Draw ran, so
    // the size must come from the same place as the pixels.
    width = pictureInWindow_ ? surface_.DrawableWidth() : targetWidth_;
    height = pictureInWindow_ ? surface_.DrawableHeight() : targetHeight_;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Captures are rare; waiting for every queued frame first costs nothing that matters and
    // rules out reading a picture a software rasteriser is still finishing.
    gl_.Finish();
    // Mesa's software rasterisers keep the back buffer's pixels after presenting (drawIntoWindow
    // is theirs alone), so the window still holds the last picture.
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, pictureInWindow_ ? 0 : PictureFbo());
    gl_.ReadBuffer(pictureInWindow_ ? GL_BACK : GL_COLOR_ATTACHMENT0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The window may carry an alpha channel the shaders wrote into; the picture is opaque.
    if (pictureInWindow_)
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
    return gl_.GetError() == GL_NO_ERROR;
}

// Hands over the stored message and empties it, which lets the next error be recorded. The
// explicit clear is needed because a moved-from string has unspecified contents.
std::string GlBackend::TakeError() {
    std::string e = std::move(error_);
    error_.clear();
    return e;
}

// Frees the GPU copies of meshes and textures whose owner is gone. MeshFor and TextureFor replace
// an entry only when its address comes up again, so without this sweep the copies of vanished
// objects would pile up.
void GlBackend::SweepCaches() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            gl_.DeleteVertexArrays(1, &it->second.vao);
            gl_.DeleteBuffers(1, &it->second.vbo);
            gl_.DeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry, so the iterator moves on by itself here and is
            // advanced by hand only in the other branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            gl_.DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng
