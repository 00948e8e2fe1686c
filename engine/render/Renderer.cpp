/*
 * Turns the registered components into one RenderFrame per call of Render and hands it to the GL
 * backend. BuildFrame picks a light, sorts the cameras, adds the shadow batches, then the batches
 * of each camera, and last collects the overlay sprites. Both kinds of pass work alike: filter
 * renderers and particle systems into scratch DrawItems, sort them so that equal ones are
 * neighbours, and append instances and batches to shared vectors. StateFor reduces materials to
 * small ids that index states_, and those ids hold only within one generation. Without a backend,
 * components still register but nothing is built or drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/GlSurface.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace eng {

namespace {

// Picture size used when there is no Screen or it has no size yet.
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
// Bounds states_, which StateFor searches linearly. The limit is checked between frames, so one
// frame may go past it.
constexpr size_t kMaxStates = 4096;

// Six planes whose normals point inwards. They are not normalised, which is fine because only the
// sign of the result is used.
struct Frustum {
    Vec4 planes[6];
    // False when the box is entirely outside one plane.
    bool Intersects(const Bounds& b) const {
        for (const Vec4& p : planes) {
            // d is the plane value at the box centre and r the most that any corner can add to it.
            // If even d + r is negative, the whole box lies outside this plane.
            float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
            float r =
                std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
            if (d + r < 0.0f) return false;
        }
        // Errs towards drawing: a box beyond a corner of the volume may be outside no single plane
        // and still pass.
        return true;
    }
};

// A point is inside when its clip coordinates satisfy -w <= x, y, z <= w. With clip.x = r0 . p and
// clip.w = r3 . p, the left limit becomes (r3 + r0) . p >= 0 and the right one (r3 - r0) . p >= 0.
// This expects the GL depth range of -w to w, which the shadow projection below also produces.
Frustum FrustumOf(const Mat4& m) {
    // Rows of the view-projection matrix combined (the classic plane extraction).
    auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) {
        return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
    };
    Frustum f;
    f.planes[0] = add(r3, r0, 1.0f);
    f.planes[1] = add(r3, r0, -1.0f);
    f.planes[2] = add(r3, r1, 1.0f);
    f.planes[3] = add(r3, r1, -1.0f);
    f.planes[4] = add(r3, r2, 1.0f);
    f.planes[5] = add(r3, r2, -1.0f);
    return f;
}

void WriteInstance(InstanceData& out, const Mat4& m, Color c) {
    std::copy(std::begin(m.m), std::end(m.m), out.model);
    out.color[0] = c.r, out.color[1] = c.g, out.color[2] = c.b, out.color[3] = c.a;
}

// A soft round dot: the default look of sparks and smoke.
TexturePtr MakeSoftDot() {
    auto t = std::make_shared<Texture>();
    t->name = "ParticleDot";
    t->width = t->height = 64;
    t->repeat = false;
    // The dot is white throughout and only its alpha varies, so the particle colour tints it and
    // filtering brings in no dark rim.
    t->rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixel centres mapped to -1..1: column 0 gives -0.984 and column 31 gives -0.016, so
            // the dot is centred between the four middle pixels.
            float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f,
                  dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = Clamp01(1.0f - d);
            // Smoothstep, which flattens the falloff at the centre and at the rim. Half way out a
            // stays 0.5; from distance 1 on, corners included, it is 0.
            a = a * a * (3.0f - 2.0f * a);
            uint8_t* p = &t->rgba[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    return t;
}

// A sphere is told by its shape, not its name: every vertex at one distance from the centre with
// its normal pointing straight out, and triangles that close round it (their volume is nearly the
// ball's). Coarse or faceted balls, domes and half shells keep their mesh.
Vec4 FitSphere(const Mesh& mesh) {
    // The result is centre and radius in mesh space; w = 0 means no sphere. The cheap tests come
    // first, since the later ones walk all the vertices and indices.
    constexpr size_t kMinTriangles = 48;
    size_t n = mesh.positions.size();
    if (mesh.TriangleCount() < kMinTriangles || mesh.normals.size() != n || n == 0) return {};
    Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    Vec3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    float r = std::max({half.x, half.y, half.z});
    // The three half sizes must agree within 1 %, which turns down ellipsoids and domes before any
    // vertex is looked at. The first test also keeps a mesh without extent from going further.
    if (r <= 1e-6f || std::min({half.x, half.y, half.z}) < r * 0.99f) return {};
    for (size_t i = 0; i < n; ++i) {
        Vec3 d = mesh.positions[i] - centre;
        float len = d.Length();
        if (std::fabs(len - r) > r * 0.01f) return {};
        // Compares cosines without dividing: 0.995 allows the normal to lean about 5.7 degrees
        // from the radius. Faceted balls fail here because a face normal differs from the
        // directions to its corners.
        if (Dot(d, mesh.normals[i]) < len * mesh.normals[i].Length() * 0.995f) return {};
    }
    // Sums the signed volumes of the tetrahedra between the centre and each triangle. Outward
    // winding counts positive, so a ball wound inwards ends up negative and is rejected below, as
    // is one with large holes.
    double volume = 0.0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // An index beyond the vertices would read outside the array, so such a mesh simply counts
        // as no sphere.
        if (a >= n || b >= n || c >= n) return {};
        Vec3 pa = mesh.positions[a] - centre, pb = mesh.positions[b] - centre,
             pc = mesh.positions[c] - centre;
        volume += static_cast<double>(Dot(pa, Cross(pb, pc))) / 6.0;
    }
    double ball = 4.0 / 3.0 * 3.14159265358979 * static_cast<double>(r) * r * r;
    // An inscribed mesh holds a little less than the true ball. For radius 0.5 the ball is 0.524,
    // and volumes from about 0.445 to 0.529 pass.
    if (volume < ball * 0.85 || volume > ball * 1.01) return {};
    return {centre.x, centre.y, centre.z, r};
}

// What an impostor draws: an octagon round the unit circle in XY. It covers the outline with 5 %
// to spare where a square wastes 27 % (pixels a software rasteriser shades only to discard).
MeshPtr ImpostorOctagon() {
    auto m = std::make_shared<Mesh>();
    m->name = "SphereImpostor";
    // The corners sit at 1 / cos(22.5 degrees) = 1.082, which makes the edges just touch the unit
    // circle. With corners at distance 1 the edges would cut into the outline.
    const float reach = 1.0f / std::cos(3.14159265f / 8.0f);
    for (int i = 0; i < 8; ++i) {
        // The half step turns the octagon so that four edges are parallel to the axes. Its x and y
        // then span exactly -1..1, and the UVs 0..1.
        float a = (static_cast<float>(i) + 0.5f) * 3.14159265f / 4.0f;
        Vec3 p{std::cos(a) * reach, std::sin(a) * reach, 0.0f};
        m->positions.push_back(p);
        m->normals.push_back({0, 0, -1});
        m->uvs.push_back({p.x * 0.5f + 0.5f, p.y * 0.5f + 0.5f});
    }
    // A fan from corner 0: i runs from 1 to 6, giving six triangles.
    for (uint32_t i = 1; i + 1 < 8; ++i)
        m->indices.insert(m->indices.end(), {0, i, i + 1});
    m->MarkChanged();
    return m;
}

// The scale of a rotation-and-uniform-scale matrix; false for any other (a squashed ball is an
// ellipsoid, which keeps its mesh).
bool UniformScaleOf(const Mat4& m, float& scale) {
    // The columns are the images of the three axes. Equal lengths and right angles between them
    // mean rotation with one scale; a mirrored matrix passes too, which does not matter for a
    // ball.
    Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
    float s0 = c0.SqrLength(), s1 = c1.SqrLength(), s2 = c2.SqrLength();
    // Turns down a collapsed matrix and one whose bottom row is not that of an affine transform.
    // scale is left untouched whenever the result is false.
    if (s0 <= 1e-12f || m.m[3] != 0.0f || m.m[7] != 0.0f || m.m[11] != 0.0f) return false;
    // The tolerance is relative and applies to squared lengths: at scale 2, s0 is 4 and the others
    // may differ by 0.008, roughly 0.1 % in length.
    float tol = s0 * 2e-3f;
    if (std::fabs(s1 - s0) > tol || std::fabs(s2 - s0) > tol || std::fabs(Dot(c0, c1)) > tol ||
        std::fabs(Dot(c0, c2)) > tol || std::fabs(Dot(c1, c2)) > tol)
        return false;
    scale = std::sqrt(s0);
    return true;
}

// Keeps the order of the rest, unlike the swap used for renderers: the first active light is the
// one used, and cameras of equal depth draw in registration order. An item that is not in the list
// is ignored.
template <class T> void EraseOrdered(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

} // namespace

// [SECTION] Construction and surface

void ApplySoftwareRasterizerProfile(RenderSettings& settings) {
    // Overwrites just the five fields set here and leaves the other settings as they were.
    settings.msaaSamples = 1;
    // One bilinear comparison reads the same four texels as four point taps but works out the
    // lookup address once: about a fifth of a frame cheaper on llvmpipe, and the edge is smoother.
    settings.shadowBilinear = true;
    settings.shadowFilterTaps = 1;
    settings.drawIntoWindow = true;
    // Makes both the shadow pass and the camera passes try ImpostorSphere for their renderers.
    settings.sphereImpostors = true;
}

// A null surface is valid and gives a headless renderer: registration works, and Render only
// counts frames and clears the statistics.
Renderer::Renderer(Context& ctx, GlSurface* surface) : ctx_(ctx), frame_(std::make_unique<RenderFrame>()) {
    defaultMaterial_ = std::make_shared<Material>("Default", "Lit");
    particleMaterial_ = std::make_shared<Material>("DefaultParticle", "Transparent");
    // With "Transparent", this flag makes StateFor choose the unlit shader with blending. The
    // _Cull value of 0 below makes it double-sided.
    particleMaterial_->SetFloat("_Unlit", 1.0f);
    particleMaterial_->SetTexture("_BaseMap", MakeSoftDot());
    particleMaterial_->SetFloat("_Cull", 0.0f);
    // Stands in for billboards and also for mesh particles that have no mesh assigned.
    particleQuad_ = Primitives::Quad(1.0f, 1.0f);
    impostorMesh_ = ImpostorOctagon();
    // Components enabled before the renderer existed register now; later ones register themselves.
    for (auto* r : ctx_.GetWorld().FindObjectsOfType<MeshRenderer>())
        if (r->IsActiveAndEnabled()) Register(*r);
    for (auto* c : ctx_.GetWorld().FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled()) Register(*c);
    for (auto* l : ctx_.GetWorld().FindObjectsOfType<Light>())
        if (l->IsActiveAndEnabled()) Register(*l);
    for (auto* p : ctx_.GetWorld().FindObjectsOfType<ParticleSystem>())
        if (p->IsActiveAndEnabled()) Register(*p);
    if (surface) SetSurface(surface);
}

// Marks the components as unregistered. Register ignores anything with an index of 0 or more, so a
// component that outlives this renderer could not join another one otherwise. Cameras and lights
// carry no index.
Renderer::~Renderer() {
    for (MeshRenderer* r : meshRenderers_)
        r->RenderCache().registryIndex = -1;
    for (ParticleSystem* p : particleSystems_)
        p->registryIndex = -1;
}

bool Renderer::SetSurface(GlSurface* surface) {
    // The old backend goes before a new one is made. A null surface then counts as success and
    // leaves the renderer headless; a failed creation also leaves it headless but returns false.
    backend_.reset();
    gpuDescription_.clear();
    surface_ = surface;
    if (!surface) return true;
    std::string error;
    backend_ = GlBackend::Create(*surface, error);
    if (!backend_) {
        ctx_.GetLog().Error("renderer: cannot use the GL context, drawing nothing: " + error);
        surface_ = nullptr;
        return false;
    }
    gpuDescription_ = backend_->Description();
    softwareRasterizer_ = false;
    // Recognises CPU rasterisers by name in the driver's description.
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (gpuDescription_.find(cpu) != std::string::npos) softwareRasterizer_ = true;
    // Replaces values the caller may have put into these settings before, so own choices for such
    // a context belong after this call.
    if (softwareRasterizer_) ApplySoftwareRasterizerProfile(settings_);
    ctx_.GetLog().Info("renderer: " + gpuDescription_ + (surface->IsGles() ? " (GLES)" : " (GL core)"));
    return true;
}

// [SECTION] Registry

void Renderer::Register(MeshRenderer& r) {
    auto& cache = r.RenderCache();
    // registryIndex is the component's place in meshRenderers_, or -1 when it is in none. A second
    // registration does nothing.
    if (cache.registryIndex >= 0) return;
    cache.registryIndex = static_cast<int>(meshRenderers_.size());
    meshRenderers_.push_back(&r);
}

void Renderer::Unregister(MeshRenderer& r) {
    int i = r.RenderCache().registryIndex;
    // The index is trusted only if that slot really holds this renderer, so unregistering twice
    // changes nothing.
    if (i < 0 || static_cast<size_t>(i) >= meshRenderers_.size() ||
        meshRenderers_[static_cast<size_t>(i)] != &r)
        return;
    // Constant-time removal: the last entry moves into the gap. Taking B out of A, B, C leaves A,
    // C, with C now at index 1.
    meshRenderers_[static_cast<size_t>(i)] = meshRenderers_.back();
    meshRenderers_[static_cast<size_t>(i)]->RenderCache().registryIndex = i;
    meshRenderers_.pop_back();
    // Must come last. When r is itself the last entry, the lines above write i back into its own
    // index.
    r.RenderCache().registryIndex = -1;
}

void Renderer::Register(ParticleSystem& p) {
    if (p.registryIndex >= 0) return;
    p.registryIndex = static_cast<int>(particleSystems_.size());
    particleSystems_.push_back(&p);
}

void Renderer::Unregister(ParticleSystem& p) {
    int i = p.registryIndex;
    if (i < 0 || static_cast<size_t>(i) >= particleSystems_.size() ||
        particleSystems_[static_cast<size_t>(i)] != &p)
        return;
    // Same swap removal as for mesh renderers, with the index kept directly on the particle
    // system.
    particleSystems_[static_cast<size_t>(i)] = particleSystems_.back();
    particleSystems_[static_cast<size_t>(i)]->registryIndex = i;
    particleSystems_.pop_back();
    p.registryIndex = -1;
}

void Renderer::Register(Camera& c) {
    // Cameras and lights are few, so a linear search guards against duplicates and no index is
    // needed.
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void Renderer::Unregister(Camera& c) {
    EraseOrdered(cameras_, &c);
}
void Renderer::Register(Light& l) {
    if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void Renderer::Unregister(Light& l) {
    EraseOrdered(lights_, &l);
}

// [SECTION] Overlays

int Renderer::AddOverlayPass(std::function<void(SpriteBatch&)> pass, int order) {
    int id = nextOverlayId_++;
    // upper_bound puts a new pass behind those of equal order: adding order 0 to passes 0 and 10
    // gives 0, new 0, 10. Later passes draw over earlier ones as far as the batch keeps its order
    // of submission.
    auto it = std::upper_bound(overlayPasses_.begin(), overlayPasses_.end(), order,
                               [](int o, const OverlayPass& p) { return o < p.order; });
    overlayPasses_.insert(it, OverlayPass{id, order, std::move(pass)});
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    // An unknown id removes nothing.
    overlayPasses_.erase(std::remove_if(overlayPasses_.begin(), overlayPasses_.end(),
                                        [id](const OverlayPass& p) { return p.id == id; }),
                         overlayPasses_.end());
}

void Renderer::SetDebugUiHook(std::function<void(int, int)> hook) {
    debugUiHook_ = std::move(hook);
}

void Renderer::GatherOverlay() {
    overlay_.Clear();
    // A pass must not add or remove overlay passes while it runs, because that would change the
    // list being walked.
    for (auto& p : overlayPasses_) {
        // A clip left set by one pass must not cut into the next.
        overlay_.ClearClipRect();
        if (p.fn) p.fn(overlay_);
    }
    frame_->overlay = &overlay_;
}

// [SECTION] Material states

uint32_t Renderer::StateFor(const MaterialPtr& material, MaterialCacheSlot& slot) {
    // The material must not be null; the callers put in a default first. The returned id is an
    // index into states_ and goes stale when the generation changes.
    const Material* m = material.get();
    // The cached id holds only if address, version and generation all match and the old owner is
    // still alive. Any material edit that raises the version leads to a rebuild below.
    if (slot.material == m && slot.version == m->Version() && slot.generation == stateGeneration_ &&
        !slot.owner.expired())
        return slot.stateId;
    MaterialState s;
    const std::string& shader = m->Shader();
    bool unlitFlag = m->GetFloat("_Unlit", 0.0f) > 0.5f;
    bool surfaceTransparent = m->GetFloat("_Surface", 0.0f) > 0.5f;
    if (shader == "Lit") {
        s.shader = ShaderKind::Lit;
    } else if (shader == "Unlit") {
        s.shader = ShaderKind::Unlit;
    } else if (shader == "Transparent") {
        s.shader = unlitFlag ? ShaderKind::Unlit : ShaderKind::Lit;
        // Blended whatever _Surface says; the same goes for "UI".
        surfaceTransparent = true;
    } else if (shader == "Gradient") {
        s.shader = ShaderKind::Gradient;
    } else if (shader == "UI") {
        s.shader = ShaderKind::Unlit;
        surfaceTransparent = true;
    } else {
        s.shader = ShaderKind::Lit;
        // Warns once per renderer, not once per material, to keep the log from filling up every
        // frame.
        if (!warnedUnknownShader_) {
            warnedUnknownShader_ = true;
            ctx_.GetLog().Warning("renderer: material '" + m->Name() + "' asks for unknown shader '" +
                                  shader +
                                  "'; drawing it as Lit (known: Lit, Unlit, Transparent, Gradient, UI)");
        }
    }
    // _Additive has an effect only on a material that blends; opaque ones keep BlendMode::Opaque.
    if (surfaceTransparent)
        s.blend = m->GetFloat("_Additive", 0.0f) > 0.5f ? BlendMode::Additive : BlendMode::Alpha;
    // A missing _Cull counts as 2, so back faces are dropped unless the material asks for 0.
    s.doubleSided = m->GetFloat("_Cull", 2.0f) < 0.5f;
    s.baseMap = m->GetTexture("_BaseMap");
    Vec2 sc = m->GetTextureScale("_BaseMap"), of = m->GetTextureOffset("_BaseMap");
    s.uvScaleOffset = {sc.x, sc.y, of.x, of.y};
    s.metallic = Clamp01(m->GetFloat("_Metallic", 0.0f));
    s.smoothness = Clamp01(m->GetFloat("_Smoothness", 0.5f));
    s.emission = m->HasColor("_EmissionColor") ? m->GetColor("_EmissionColor") : Color::Black();
    s.gradientTop = m->HasColor("_TopColor") ? m->GetColor("_TopColor") : settings_.backgroundTop;
    s.gradientBottom = m->HasColor("_BottomColor") ? m->GetColor("_BottomColor") : settings_.backgroundBottom;

    uint32_t id = 0;
    // Different materials with equal values get the same id and can therefore share a draw. The
    // main colour is left out of the comparison and travels in slot.color, so it does not split
    // batches.
    auto it = std::find(states_.begin(), states_.end(), s);
    if (it != states_.end()) {
        id = static_cast<uint32_t>(it - states_.begin());
    } else {
        id = static_cast<uint32_t>(states_.size());
        // May move the whole vector, so a reference into states_ must not be held across a call to
        // StateFor.
        states_.push_back(std::move(s));
    }
    slot.material = m;
    slot.owner = std::static_pointer_cast<const void>(material);
    slot.version = m->Version();
    slot.generation = stateGeneration_;
    slot.stateId = id;
    slot.color = m->GetColor();
    return id;
}

// [SECTION] Frame

void Renderer::Render() {
    // Counts calls, also headless ones, whereas framesDrawn_ counts frames that reached the
    // backend.
    ++frameCount_;
    stats_ = DrawStats{};
    if (!backend_) return;
    int w = kDefaultWidth, h = kDefaultHeight;
    Screen* screen = ctx_.Find<Screen>();
    if (screen && screen->Width() > 0 && screen->Height() > 0) {
        w = screen->Width();
        h = screen->Height();
    }
    BuildFrame(w, h);

    // Where the picture goes in the window (bottom-left origin, as GL counts).
    int dw = surface_->DrawableWidth(), dh = surface_->DrawableHeight();
    int vx = 0, vy = 0, vw = 0, vh = 0;
    if (screen && screen->WindowWidth() > 0 && screen->WindowHeight() > 0) {
        screen->ViewportInWindow(vx, vy, vw, vh);
    } else if (dw > 0 && dh > 0) {
        // Fits the picture into the window with its proportions kept and bars on the sides. A 540
        // x 960 picture in 1920 x 1080 has scale 1.125, becomes 608 x 1080 and starts at x = 656.
        float scale = std::min(static_cast<float>(dw) / static_cast<float>(w),
                               static_cast<float>(dh) / static_cast<float>(h));
        vw = static_cast<int>(static_cast<float>(w) * scale + 0.5f);
        vh = static_cast<int>(static_cast<float>(h) * scale + 0.5f);
        vx = (dw - vw) / 2;
        vy = (dh - vh) / 2;
    }
    backend_->Draw(*frame_, stats_, vx, vy, vw, vh, debugUiHook_);
    ++framesDrawn_;
    // Drops cached proxies and sphere fits of meshes that are gone, now and then instead of every
    // frame. It has to follow Draw, since shadow batches point at the proxies held in this cache.
    if (framesDrawn_ % 600 == 0) {
        for (auto it = shadowProxies_.begin(); it != shadowProxies_.end();)
            it = it->second.owner.expired() ? shadowProxies_.erase(it) : std::next(it);
        for (auto it = sphereFits_.begin(); it != sphereFits_.end();)
            it = it->second.owner.expired() ? sphereFits_.erase(it) : std::next(it);
    }
    std::string err = backend_->TakeError();
    if (!err.empty()) ctx_.GetLog().Error("renderer: " + err);
}

void Renderer::BuildFrame(int width, int height) {
    RenderFrame& f = *frame_;
    f.Reset();
    // Only here, before any id is handed out: emptying the list during a frame would leave its
    // batches with ids that mean nothing.
    if (states_.size() > kMaxStates) {
        // Materials animated property by property pile up states; start over (all slots go stale).
        states_.clear();
        ++stateGeneration_;
    }
    f.width = width;
    f.height = height;
    f.settings = settings_;
    // Points at the vector itself, not at its elements, so states added later in this frame are
    // still found.
    f.states = &states_;

    // One light is used per frame: the first active one in order of registration.
    const Light* light = nullptr;
    for (Light* l : lights_)
        if (l->IsActiveAndEnabled()) {
            light = l;
            break;
        }
    if (light) {
        f.hasLight = true;
        f.lightDirection = light->Direction().Normalized();
        f.lightColor = light->color;
        f.lightIntensity = std::max(light->intensity, 0.0f);
    }

    // Insertion sort: stable, in place (stable_sort may allocate), and there are only a few cameras.
    cameraOrder_.assign(cameras_.begin(), cameras_.end());
    // The strict comparison leaves cameras of equal depth in registration order. Lower depth comes
    // first.
    for (size_t i = 1; i < cameraOrder_.size(); ++i)
        for (size_t j = i; j > 0 && cameraOrder_[j]->depth < cameraOrder_[j - 1]->depth; --j)
            std::swap(cameraOrder_[j], cameraOrder_[j - 1]);
    // There is one shadow map per frame, fitted to the active camera with the lowest depth.
    Camera* shadowCamera = nullptr;
    for (Camera* c : cameraOrder_)
        if (c->IsActiveAndEnabled()) {
            shadowCamera = c;
            break;
        }
    if (light && shadowCamera && light->shadows != LightShadows::None && light->shadowStrength > 0.0f &&
        settings_.shadowDistance > 0.0f)
        BuildShadowPass(*shadowCamera, *light);
    for (Camera* c : cameraOrder_)
        if (c->IsActiveAndEnabled()) BuildCameraPass(*c);
    GatherOverlay();
}

// Fits an orthographic box along the light to the near part of the camera's view, then batches the
// casters in it. The early return leaves shadow.enabled false, as Reset set it.
void Renderer::BuildShadowPass(const Camera& cam, const Light& light) {
    RenderFrame& f = *frame_;
    // A sphere around the part of the view that gets shadows; its size does not change as the
    // camera turns, so snapping it to whole texels keeps the shadow edges from crawling.
    float nearD = std::max(cam.nearClip, 0.01f);
    float farD = std::min(cam.farClip, settings_.shadowDistance);
    if (farD <= nearD) return;
    float w = cam.PixelWidth(), h = cam.PixelHeight();
    Vec3 corners[8];
    int k = 0;
    // The eight corners of the view volume, cut off at the shadow distance.
    for (float d : {nearD, farD})
        for (float y : {0.0f, h})
            for (float x : {0.0f, w})
                corners[k++] = cam.ScreenToWorldPoint(x, y, d);
    Vec3 centre{};
    for (const Vec3& c : corners)
        centre += c;
    centre = centre / 8.0f;
    float radius = 0.0f;
    for (const Vec3& c : corners)
        radius = std::max(radius, Distance(c, centre));
    // Keeps the divisions by radius and texel below away from zero.
    radius = std::max(radius, 0.5f);

    Vec3 dir = light.Direction().Normalized();
    // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
    // light uses Forward.
    Quat rot = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
    Quat inv = rot.Conjugate();
    // The light view only rotates. The position of the box goes into the projection, which lets
    // the centre be snapped in light space.
    Mat4 lightView = Mat4::Rotate(inv);
    Vec3 c = lightView.MultiplyPoint3x4(centre);
    int size = std::max(64, settings_.shadowMapSize);
    float texel = 2.0f * radius / static_cast<float>(size);
    // Moves the box in whole texels. With radius 16 and a 1024 map a texel is 0.03125, so a centre
    // at 1.05 snaps to 33 texels, 1.03125.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to this far towards the light still throw shadows into the sphere.
    float casterReach = std::max(radius, 30.0f);
    // Extends the box only towards the light. Radius 16 around z = 0 gives -46 to 16.
    float zNear = c.z - radius - casterReach, zFar = c.z + radius;

    Mat4 proj;
    // Maps x and y within radius of the centre to -1..1, zNear to -1 and zFar to 1.
    proj.m[0] = 1.0f / radius;
    proj.m[5] = 1.0f / radius;
    proj.m[10] = 2.0f / (zFar - zNear);
    proj.m[12] = -c.x / radius;
    proj.m[13] = -c.y / radius;
    proj.m[14] = -(zFar + zNear) / (zFar - zNear);
    Mat4 viewProj = proj * lightView;
    // Receivers look the map up in 0..1 texture space.
    Mat4 toTexture = Mat4::Translate({0.5f, 0.5f, 0.5f}) * Mat4::ScaleMatrix({0.5f, 0.5f, 0.5f});

    f.shadow.enabled = true;
    f.shadow.viewProjection = viewProj;
    f.shadow.textureMatrix = toTexture * viewProj;
    f.shadow.strength = Clamp01(light.shadowStrength);
    f.shadow.texelWorld = texel;
    f.shadow.firstBatch = static_cast<uint32_t>(f.batches.size());
    // Casters are tested against the light's box and not the camera's view, because an object off
    // screen can still throw a shadow into it.
    Frustum box = FrustumOf(viewProj);

    auto& items = f.items;
    items.clear();
    for (MeshRenderer* r : meshRenderers_) {
        if (!r->castShadows || !r->GetMesh() || r->GetMesh()->indices.empty()) continue;
        const MaterialPtr& mat = r->ActiveMaterial() ? r->ActiveMaterial() : defaultMaterial_;
        uint32_t state = StateFor(mat, r->RenderCache().materialSlot);
        // Blended meshes cast no shadow.
        if (states_[state].blend != BlendMode::Opaque) continue;
        if (!box.Intersects(r->WorldBounds())) continue;
        Vec4 sphere = settings_.sphereImpostors ? ImpostorSphere(*r) : Vec4{};
        if (sphere.w > 0.0f) {
            // The flag can be false for all impostors: they share one octagon mesh, so they sort
            // together and form one batch.
            items.push_back(
                {&impostorMesh_, state, BlendMode::Opaque, false, 0.0f, r, nullptr, Color::White(), sphere});
            continue;
        }
        items.push_back({ShadowMeshFor(r->GetMesh()), state, BlendMode::Opaque, states_[state].doubleSided,
                         0.0f, r, nullptr, Color::White(), Vec4{}});
    }
    for (ParticleSystem* p : particleSystems_) {
        // Only mesh particles cast shadows; billboards have no fixed shape to cast one from.
        if (!p->castShadows || p->ParticleCount() == 0 || p->renderMode != ParticleRenderMode::Mesh) continue;
        const MaterialPtr& mat = p->material ? p->material : particleMaterial_;
        uint32_t state = StateFor(mat, p->MaterialSlot());
        items.push_back({p->mesh ? &p->mesh : &particleQuad_, state, BlendMode::Opaque,
                         states_[state].doubleSided, 0.0f, nullptr, p, Color::White(), Vec4{}});
    }
    // Depth only: the mesh and the sidedness matter, nothing else of the material (receiveShadows
    // carries the sidedness here).
    auto key = [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
        return a.receiveShadows < b.receiveShadows;
    };
    std::sort(items.begin(), items.end(), key);
    for (size_t i = 0; i < items.size();) {
        DrawBatch b;
        b.mesh = items[i].mesh;
        // Items in a run may have different materials. Taking the first one's state is enough,
        // since all of them agree in sidedness.
        b.state = items[i].state;
        b.firstInstance = static_cast<uint32_t>(f.instances.size());
        b.sphereImpostor = items[i].sphere.w > 0.0f;
        size_t j = i;
        // Neither item sorting before the other means equal under key, so this loop takes in the
        // whole run. No camera is passed, as nothing here faces one.
        for (; j < items.size() && !key(items[i], items[j]) && !key(items[j], items[i]); ++j)
            AppendInstances(items[j], nullptr);
        // Counted from the instances actually written: one particle item can add many or none.
        b.instanceCount = static_cast<uint32_t>(f.instances.size()) - b.firstInstance;
        f.batches.push_back(b);
        i = j;
    }
    f.shadow.batchCount = static_cast<uint32_t>(f.batches.size()) - f.shadow.firstBatch;
}

// Returns a pointer to a MeshPtr that the batch keeps for the frame, so mesh has to be the owner's
// own pointer and not a temporary.
const MeshPtr* Renderer::ShadowMeshFor(const MeshPtr& mesh) {
    // Shadows are soft and small on screen: a few hundred triangles per caster buy nothing there,
    // and software rasterisers pay for every one of them.
    constexpr size_t kDetailed = 160;
    if (!settings_.simplifyShadowCasters || mesh->TriangleCount() <= kDetailed) return &mesh;
    ShadowProxy& p = shadowProxies_[mesh.get()];
    // The cache is keyed by address. An expired owner means the address now belongs to another
    // mesh; a new version means this one was edited.
    if (p.owner.expired() || p.version != mesh->Version()) {
        p.owner = mesh;
        p.version = mesh->Version();
        p.proxy = Primitives::Simplified(*mesh, 6);
        // The copy is kept only if it has at most 70 % of the triangles, 700 for a mesh of 1000. A
        // null proxy stays in the cache as the answer, so the attempt is not repeated until the
        // mesh changes.
        if (p.proxy->TriangleCount() * 10 > mesh->TriangleCount() * 7 || p.proxy->indices.empty())
            p.proxy.reset();
    }
    return p.proxy ? &p.proxy : &mesh;
}

Vec4 Renderer::SphereOf(const MeshPtr& mesh) {
    SphereFit& fit = sphereFits_[mesh.get()];
    // A mesh that is no sphere is remembered as well, with w = 0, so the full test runs once per
    // mesh version.
    if (!fit.owner.expired() && fit.version == mesh->Version()) return fit.sphere;
    fit.owner = mesh;
    fit.version = mesh->Version();
    fit.sphere = FitSphere(*mesh);
    return fit.sphere;
}

// World centre and radius, or all zero when the renderer must draw its mesh: either the mesh is no
// ball or its transform squashes it.
Vec4 Renderer::ImpostorSphere(const MeshRenderer& r) {
    Vec4 local = SphereOf(r.GetMesh());
    float scale = 0.0f;
    // The same matrix that AppendInstances uses for meshes, so the impostor sits exactly where the
    // mesh would.
    const Mat4& m = r.GetTransform().DrawnMatrix();
    if (local.w <= 0.0f || !UniformScaleOf(m, scale)) return {};
    Vec3 c = m.MultiplyPoint3x4({local.x, local.y, local.z});
    return {c.x, c.y, c.z, local.w * scale};
}

// Writes the instances of one item at the end of f.instances: one for an impostor or a renderer,
// and one per visible particle for a system. The batch that owns them must have noted its
// firstInstance before.
void Renderer::AppendInstances(const DrawItem& item, const Camera* cam) {
    RenderFrame& f = *frame_;
    if (item.sphere.w > 0.0f) {
        // What the impostor's vertex shader reads: the centre in the last column, the radius first.
        Mat4 m;
        m.m[0] = m.m[5] = m.m[10] = item.sphere.w;
        m.m[12] = item.sphere.x, m.m[13] = item.sphere.y, m.m[14] = item.sphere.z;
        f.instances.emplace_back();
        WriteInstance(f.instances.back(), m, item.color);
        return;
    }
    if (item.renderer) {
        f.instances.emplace_back();
        WriteInstance(f.instances.back(), item.renderer->GetTransform().DrawnMatrix(), item.color);
        return;
    }
    const ParticleSystem& p = *item.particles;
    bool local = p.space == ParticleSpace::Local;
    // Applied only to particles simulated in local space; the others already have world positions.
    const Mat4& toWorld = p.GetTransform().LocalToWorldMatrix();
    // Without a camera, as in the shadow pass, the particles take the mesh path.
    bool billboard = p.renderMode == ParticleRenderMode::Billboard && cam;
    Vec3 right, up, fwd;
    if (billboard) {
        Quat r = cam->GetTransform().Rotation();
        right = r * Vec3::Right();
        up = r * Vec3::Up();
        fwd = r * Vec3::Forward();
    }
    for (int i = 0; i < p.ParticleCount(); ++i) {
        const ParticleSystem::Particle& q = p.GetParticle(i);
        float t = q.age / q.lifetime;
        float s = q.size * p.SizeAt(t);
        Color c = item.color * q.color * p.ColorAt(t);
        // Skips particles too faint or too small to see; 0.002 is about half a step of 8-bit
        // alpha.
        if (c.a <= 0.002f || s <= 0.0f) continue;
        Mat4 m;
        if (billboard) {
            Vec3 pos = local ? toWorld.MultiplyPoint3x4(q.position) : q.position;
            float a = q.rotation * kDeg2Rad, cs = std::cos(a) * s, sn = std::sin(a) * s;
            // Turns the quad within the camera's plane. At 90 degrees x becomes up and y becomes
            // minus right. Only the position goes through the emitter's matrix, so its rotation
            // and scale do not affect a billboard.
            Vec3 x = right * cs + up * sn, y = up * cs - right * sn, z = fwd * s;
            m.m[0] = x.x, m.m[1] = x.y, m.m[2] = x.z, m.m[3] = 0;
            m.m[4] = y.x, m.m[5] = y.y, m.m[6] = y.z, m.m[7] = 0;
            m.m[8] = z.x, m.m[9] = z.y, m.m[10] = z.z, m.m[11] = 0;
            m.m[12] = pos.x, m.m[13] = pos.y, m.m[14] = pos.z, m.m[15] = 1;
        } else {
            // Mesh particles turn about their own axis; in local space they also take on the
            // emitter's rotation and scale.
            m = Mat4::TRS(q.position, Quat::AngleAxis(q.rotation, q.axis), {s, s, s});
            if (local) m = toWorld * m;
        }
        f.instances.emplace_back();
        WriteInstance(f.instances.back(), m, c);
    }
}

void Renderer::BuildCameraPass(const Camera& cam) {
    RenderFrame& f = *frame_;
    CameraPass pass;
    pass.view = cam.DrawnViewMatrix();
    pass.projection = cam.ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.position = cam.GetTransform().DrawnPosition();
    pass.clear = cam.clearFlags;
    pass.clearColor = cam.backgroundColor;
    // The camera's background material comes before the gradient from the settings; with neither,
    // the flat clearColor stays. Other clear modes need no colours.
    if (pass.clear == CameraClear::Color) {
        if (cam.backgroundMaterial) {
            const Material& bg = *cam.backgroundMaterial;
            pass.gradient = true;
            pass.gradientTop = bg.HasColor("_TopColor") ? bg.GetColor("_TopColor") : bg.GetColor();
            pass.gradientBottom = bg.HasColor("_BottomColor") ? bg.GetColor("_BottomColor") : bg.GetColor();
        } else if (settings_.backgroundGradient) {
            pass.gradient = true;
            pass.gradientTop = settings_.backgroundTop;
            pass.gradientBottom = settings_.backgroundBottom;
        }
    }
    Vec3 fwd = cam.GetTransform().Forward();
    Frustum frustum = FrustumOf(pass.viewProjection);
    uint32_t mask = cam.cullingMask;

    auto& items = f.items;
    items.clear();
    for (MeshRenderer* r : meshRenderers_) {
        // The & 31 keeps the shift within the 32 bits of the mask. Renderers on a hidden layer
        // count neither as visible nor as culled.
        if (!(mask & (1u << (r->GetObject().Layer() & 31)))) continue;
        const MeshPtr& mesh = r->GetMesh();
        if (!mesh || mesh->indices.empty()) continue;
        Bounds b = r->WorldBounds();
        if (!frustum.Intersects(b)) {
            // These counters add up over the cameras, so a renderer handled by two cameras counts
            // twice.
            stats_.culledRenderers++;
            continue;
        }
        stats_.visibleRenderers++;
        MaterialCacheSlot& slot = r->RenderCache().materialSlot;
        const MaterialPtr& mat = r->ActiveMaterial() ? r->ActiveMaterial() : defaultMaterial_;
        uint32_t state = StateFor(mat, slot);
        // This reference is good only until the next StateFor call, which may move the vector.
        const MaterialState& st = states_[state];
        Vec4 sphere{};
        // Textures and gradients depend on the mesh's own UVs, which the octagon lacks.
        if (settings_.sphereImpostors && st.blend == BlendMode::Opaque && !st.baseMap &&
            st.shader != ShaderKind::Gradient) {
            sphere = ImpostorSphere(*r);
            // Close up, the octagon that holds the outline grows without bound: the mesh is better.
            Vec3 toCentre = Vec3{sphere.x, sphere.y, sphere.z} - pass.position;
            // Switches back to the mesh when the camera is less than two radii from the centre,
            // one unit for a radius of 0.5.
            if (toCentre.SqrLength() < sphere.w * sphere.w * 4.0f) sphere = {};
        }
        // Distance is measured along the viewing direction to the centre of the bounds. slot.color
        // is current because StateFor has just run.
        items.push_back({sphere.w > 0.0f ? &impostorMesh_ : &mesh, state, st.blend, r->receiveShadows,
                         Dot(b.center - pass.position, fwd), r, nullptr, slot.color, sphere});
    }
    for (ParticleSystem* p : particleSystems_) {
        if (p->ParticleCount() == 0 || !(mask & (1u << (p->GetObject().Layer() & 31)))) continue;
        const MaterialPtr& mat = p->material ? p->material : particleMaterial_;
        MaterialCacheSlot& slot = p->MaterialSlot();
        uint32_t state = StateFor(mat, slot);
        const MeshPtr* mesh =
            p->renderMode == ParticleRenderMode::Mesh && p->mesh ? &p->mesh : &particleQuad_;
        // A particle system is sorted as a whole by the position of its emitter; its particles
        // keep their own order.
        items.push_back({mesh, state, states_[state].blend, true,
                         Dot(p->GetTransform().Position() - pass.position, fwd), nullptr, p, slot.color,
                         Vec4{}});
        stats_.particles += p->ParticleCount();
    }
    auto mid = std::partition(items.begin(), items.end(),
                              [](const DrawItem& i) { return i.blend == BlendMode::Opaque; });
    auto sameBatch = [](const DrawItem& a, const DrawItem& b) {
        return a.state == b.state && a.mesh->get() == b.mesh->get() && a.receiveShadows == b.receiveShadows;
    };
    // Opaque: batches near to far and instances near to far inside each, so the depth test
    // rejects hidden pixels before they are shaded (what a software rasteriser spends its time on).
    std::sort(items.begin(), mid, [](const DrawItem& a, const DrawItem& b) {
        // The first three keys put items of one batch next to each other, as the run search below
        // requires. Distance then orders the instances within a batch.
        if (a.state != b.state) return a.state < b.state;
        if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
        return a.distance < b.distance;
    });
    // Back to front; ties keep one order so that the picture does not flicker.
    std::sort(mid, items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.state < b.state;
    });
    size_t opaqueItems = static_cast<size_t>(mid - items.begin());

    // A batch is ranked by its mean distance: a long floor that starts at the camera's feet but
    // mostly lies far away goes after the balls standing on it.
    auto& runs = batchOrder_;
    runs.clear();
    for (size_t i = 0; i < opaqueItems;) {
        size_t j = i + 1;
        // Distances 2, 4 and 9 rank the batch at 5.
        float sum = items[i].distance;
        for (; j < opaqueItems && sameBatch(items[i], items[j]); ++j)
            sum += items[j].distance;
        runs.push_back({sum / static_cast<float>(j - i), static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
        i = j;
    }
    // begin decides ties, which gives equal distances a fixed order.
    std::sort(runs.begin(), runs.end(), [](const ItemRun& a, const ItemRun& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.begin < b.begin;
    });
    // All blended items form one last run, added after the sort so that they draw over the opaque
    // ones. Its distance of 0 is not compared with anything.
    if (opaqueItems < items.size())
        runs.push_back({0.0f, static_cast<uint32_t>(opaqueItems), static_cast<uint32_t>(items.size())});

    pass.firstBatch = static_cast<uint32_t>(f.batches.size());
    for (const ItemRun& run : runs) {
        for (uint32_t i = run.begin; i < run.end; ++i) {
            const DrawItem& it = items[i];
            // An opaque run holds one batch. In the blended run a batch ends wherever neighbours
            // differ, so A, A, B, A makes three; joining the As would break the back-to-front
            // order.
            if (i == run.begin || !sameBatch(items[i - 1], it)) {
                DrawBatch b;
                b.mesh = it.mesh;
                b.state = it.state;
                b.firstInstance = static_cast<uint32_t>(f.instances.size());
                b.receiveShadows = it.receiveShadows;
                b.sphereImpostor = it.sphere.w > 0.0f;
                f.batches.push_back(b);
                if (i < opaqueItems)
                    pass.opaqueCount++;
                else
                    pass.transparentCount++;
            }
            AppendInstances(it, &cam);
            DrawBatch& b = f.batches.back();
            // Set again after every item, since the number of instances an item adds is known only
            // once it is written.
            b.instanceCount = static_cast<uint32_t>(f.instances.size()) - b.firstInstance;
        }
    }
    // Added last, because the pass is copied and its batch counts are complete only now.
    f.cameras.push_back(pass);
}

// [SECTION] Capture

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // False without a backend, in which case the output arguments stay untouched.
    return backend_ && backend_->ReadPixels(rgba, width, height);
}

bool Renderer::CaptureToPng(const std::string& path, std::string* error) {
    // error may be null, so each failure fills it only when the caller passed one.
    if (!backend_) {
        if (error) *error = path + ": no screenshot without a GPU surface (headless run)";
        return false;
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!backend_->ReadPixels(pixels, w, h)) {
        if (error) *error = path + ": no frame has been drawn yet";
        return false;
    }
    return WritePng(path, w, h, pixels.data(), error);
}

} // namespace eng
