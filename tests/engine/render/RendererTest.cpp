// The renderer on a real offscreen GL context (desktop GL 3.3 core and GLES 3.0), and headless.
#include "engine/render/Png.h"
#include "engine/render/RenderFrame.h"
#include "GlTestScene.h"

namespace eng {
namespace {

// [SECTION] Headless: no surface, no GPU, game code runs unchanged.

TEST(RendererHeadlessTest, CountsFramesAndRefusesScreenshotsWithAReason) {
    Context ctx;
    // No surface is passed, which is what makes this renderer headless. The ball and the camera
    // below give it something to draw, so zero draw calls cannot be put down to an empty scene.
    Renderer& r = ctx.Add<Renderer>(ctx);
    EXPECT_FALSE(r.HasGpu());
    Object& o = ctx.GetWorld().CreateObject("Ball");
    o.AddComponent<MeshRenderer>(Primitives::Sphere(), std::make_shared<Material>());
    ctx.GetWorld().CreateObject("Camera").AddComponent<Camera>();
    for (int i = 0; i < 3; ++i)
        ctx.Frame(1.0f / 60.0f);
    // The two counters differ on purpose: FrameCount advances with each frame the game runs, while
    // FramesDrawn stays at zero without a GPU.
    EXPECT_EQ(r.FrameCount(), 3);
    EXPECT_EQ(r.FramesDrawn(), 0);
    EXPECT_EQ(r.LastFrameStats().drawCalls, 0);
    std::string error;
    EXPECT_FALSE(r.CaptureToPng(::testing::TempDir() + "none.png", &error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
}

// A context that lacks a function we need: refused with the function's name, game runs on.
class MissingFunctionSurface : public GlSurface {
  public:
    // Only a reference is kept, so the wrapped surface has to outlive this object. The test below
    // declares the real surface first for that reason.
    explicit MissingFunctionSurface(GlSurface& real) : real_(real) {}
    // Hides a single function and forwards every other lookup, so loading fails for exactly one
    // known name. The name is compared as a std::string because comparing the pointers would not
    // compare the text.
    void* GetProcAddress(const char* name) override {
        return std::string(name) == "glDrawElementsInstanced" ? nullptr : real_.GetProcAddress(name);
    }
    bool IsGles() const override { return real_.IsGles(); }
    int DrawableWidth() const override { return real_.DrawableWidth(); }
    int DrawableHeight() const override { return real_.DrawableHeight(); }
    void SwapBuffers() override { real_.SwapBuffers(); }

  private:
    GlSurface& real_;
};

TEST(RendererSurfaceTest, ContextWithoutAFunctionIsRefusedByName) {
    std::string why;
    auto egl = EglTestSurface::Create(false, 64, 64, why);
    if (!egl) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    MissingFunctionSurface surface(*egl);
    Context ctx;
    ctx.GetLog().SetOutputEnabled(false);
    std::vector<std::string> errors;
    ctx.GetLog().SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // The renderer starts without a surface and gets one afterwards, so the test can see the
    // result of SetSurface itself.
    Renderer& r = ctx.Add<Renderer>(ctx);
    EXPECT_FALSE(r.SetSurface(&surface));
    EXPECT_FALSE(r.HasGpu());
    // Exactly one error is expected, and the ASSERT also protects the access to errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("glDrawElementsInstanced"), std::string::npos) << errors[0];
    ctx.Frame(1.0f / 60.0f);
    EXPECT_EQ(r.FrameCount(), 1) << "and the game goes on headless";
}

// [SECTION] Drawing

class RendererTest : public GlSceneTest {
  protected:
    // Scene draws only: no shadow pass, no background, no overlay.
    int SceneDraws() const {
        // The stats hold one total with the shadow and overlay shares listed separately, so the
        // scene's share is what remains. A test that counts scene draws needs this, or turning
        // shadows on would change its number.
        const DrawStats& s = renderer_->LastFrameStats();
        return s.drawCalls - s.shadowDrawCalls - s.overlayDrawCalls;
    }
};

TEST_P(RendererTest, RendererSharingMeshAndMaterialDrawInOneInstancedDraw) {
    renderer_->Settings().sphereImpostors = false; // the mesh itself, not the quads standing in for it
    MakeCamera({0, 0, -30}, {0, 0, 0});
    auto mesh = Primitives::Sphere(0.4f, 12, 8);
    auto mat = Mat(Color::FromBytes(255, 80, 80));
    // The balls form 12 columns and 10 rows: i = 0 lands at (-6, -5) and i = 119 at (5, 4). All of
    // them must be in view, as the instance count below expects the full 120.
    for (int i = 0; i < 120; ++i)
        MakeRenderer("Ball", mesh, mat,
                     {static_cast<float>(i % 12) - 6.0f, static_cast<float>(i / 12) - 5.0f, 0});
    DrawFrame();
    EXPECT_EQ(SceneDraws(), 1);
    EXPECT_EQ(renderer_->LastFrameStats().instances, 120);
    // Triangles are counted once per instance, not once per draw call, so a single draw still
    // reports the mesh's count 120 times over.
    EXPECT_EQ(renderer_->LastFrameStats().triangles, static_cast<int64_t>(mesh->TriangleCount()) * 120);
}

TEST_P(RendererTest, CountsOneDrawPerMeshAndSurfaceNotPerObject) {
    struct Row {
        int renderers, meshes, textures;
        bool ownColours;
        int draws;
    };
    const Row rows[] = {
        {40, 1, 1, false, 1}, {40, 1, 1, true, 1}, // own copies that only change colour still share the draw
        {40, 2, 1, false, 2}, {40, 1, 2, false, 2}, {40, 2, 2, true, 4},
    };
    for (const Row& row : rows) {
        ctx_->GetWorld().BeginScene("Row"); // the previous row's objects go
        // The camera belongs to the scene that was just replaced, so every row needs a new one.
        MakeCamera({0, 0, -30}, {0, 0, 0});
        std::vector<MeshPtr> meshes = {Primitives::Cube(0.5f), Primitives::Sphere(0.3f, 10, 6)};
        std::vector<MaterialPtr> mats;
        for (int t = 0; t < row.textures; ++t) {
            auto m = Mat(Color::White());
            auto tex = std::make_shared<Texture>();
            tex->width = tex->height = 1;
            tex->rgba = {static_cast<uint8_t>(100 + t), 200, 200, 255};
            m->SetTexture("_BaseMap", tex);
            mats.push_back(m);
        }
        for (int i = 0; i < row.renderers; ++i) {
            // The texture index divides by the mesh count first so that all pairs occur. With 2
            // meshes and 2 textures, i = 0 to 3 gives (0,0), (1,0), (0,1), (1,1), hence 4 draws.
            // Using i % 2 for both would produce only two pairs.
            auto& r = MakeRenderer("R", meshes[static_cast<size_t>(i % row.meshes)],
                                   mats[static_cast<size_t>((i / row.meshes) % row.textures)],
                                   {static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 3.0f, 0});
            if (row.ownColours) r.GetMaterial()->SetColor(Color(static_cast<float>(i) / 40.0f, 0.5f, 0.5f));
        }
        DrawFrame();
        EXPECT_EQ(SceneDraws(), row.draws)
            << row.renderers << " renderers, " << row.meshes << " meshes, " << row.textures << " textures";
        // Guards against reaching the low draw count by dropping objects: every renderer must
        // still arrive as an instance.
        EXPECT_EQ(renderer_->LastFrameStats().instances, row.renderers);
    }
}

TEST_P(RendererTest, SkipsWhatTheCameraCannotSeeOrIsSwitchedOff) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto mesh = Primitives::Cube();
    auto mat = Mat(Color::White());
    MakeRenderer("InView", mesh, mat, {0, 0, 0});
    MakeRenderer("Behind", mesh, mat, {0, 0, -20});
    MakeRenderer("FarLeft", mesh, mat, {-200, 0, 0});
    MeshRenderer& off = MakeRenderer("Disabled", mesh, mat, {1, 0, 0});
    off.SetEnabled(false);
    MeshRenderer& hidden = MakeRenderer("Inactive", mesh, mat, {-1, 0, 0});
    hidden.GetObject().SetActive(false);
    MeshRenderer& otherLayer = MakeRenderer("UiLayer", mesh, mat, {0, 1, 0});
    otherLayer.GetObject().SetLayer(5);
    // Clears bit 5 and leaves the other bits set, so the camera sees every layer except the one
    // UiLayer was moved to.
    Camera::Main()->cullingMask = ~(1u << 5);
    DrawFrame();
    const DrawStats& s = renderer_->LastFrameStats();
    // Six renderers exist, but only three show up in these two counts. InView is visible, and
    // Behind and FarLeft are culled by position. The disabled, inactive and masked-out ones are
    // counted as neither.
    EXPECT_EQ(s.visibleRenderers, 1);
    EXPECT_EQ(s.culledRenderers, 2);
    EXPECT_EQ(s.instances, 1);
    off.SetEnabled(true);
    // The re-enabled cube stands at x = 1 inside the view and shares mesh and material with
    // InView, so the instance count goes from 1 to 2.
    DrawFrame();
    EXPECT_EQ(renderer_->LastFrameStats().instances, 2) << "re-enabled renderers come back";
}

TEST_P(RendererTest, ScreenshotOfARedCubeOnBlue) {
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::FromBytes(20, 40, 230));
    MakeSun({30, 20, 0});
    // Alpha below one on an opaque material must not leak into the picture.
    MakeRenderer("Cube", Primitives::Cube(1.5f), Mat(Color(0.9f, 0.08f, 0.08f, 0.4f)), {0, 0, 0});
    // A green marker in the upper part of the picture pins the row order of the file.
    MakeRenderer("Marker", Primitives::Cube(0.6f), Mat(Color::FromBytes(20, 230, 20), "Unlit"), {0, 2.2f, 0});
    ctx_->Frame(1.0f / 60.0f);
    std::string path = ShotPath("red_cube" + Suffix());
    std::string error;
    // Takes the picture through the file instead of reading pixels directly, so that writing the
    // PNG and loading it again are tested as well.
    ASSERT_TRUE(renderer_->CaptureToPng(path, &error)) << error;

    TexturePtr shot = LoadPngTexture(path, &error);
    ASSERT_TRUE(shot) << error;
    // The size must match before any pixel is read, because the lookup below uses kWidth as the
    // row stride.
    ASSERT_EQ(shot->width, kWidth);
    ASSERT_EQ(shot->height, kHeight);
    auto at = [&](int x, int y) { // bottom-up, like the texture rows
        const uint8_t* p = &shot->rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    Rgba centre = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 90);
    EXPECT_LT(centre.b, 90);
    EXPECT_EQ(centre.a, 255);
    for (Rgba corner : {at(1, 1), at(kWidth - 2, 1), at(1, kHeight - 2), at(kWidth - 2, kHeight - 2)}) {
        EXPECT_GT(corner.b, 180);
        EXPECT_LT(corner.r, 60);
        EXPECT_EQ(corner.a, 255) << "the picture is opaque";
    }
    // The marker is 0.6 wide and centred on z = 0, so the face towards the camera is at z = -0.3.
    // Projecting a point on that face gives a pixel that is certainly on the marker.
    Vec3 marker = cam.WorldToScreenPoint({0, 2.2f, -0.3f});
    // Requires the marker to be clearly above the middle. If it were close to the centre row, a
    // picture flipped top to bottom could pass the colour check below.
    ASSERT_GT(marker.y, kHeight / 2 + 20);
    Rgba m = at(static_cast<int>(marker.x), static_cast<int>(marker.y));
    EXPECT_GT(m.g, 180) << "the marker above the cube is at the top of the file too";
}

TEST_P(RendererTest, SoftShadowDarkensTheGroundUnderACaster) {
    Camera& cam = MakeCamera({0, 8, -8}, {0, 0, 0});
    Light& sun = MakeSun({90, 0, 0}); // straight down
    auto& ground =
        MakeRenderer("Ground", Primitives::Plane(12, 12), Mat(Color::FromBytes(230, 230, 230)), {0, 0, 0});
    // With the ground out of the shadow pass, the box is the only caster, so the shadow draws
    // counted below must come from it.
    ground.castShadows = false;
    MakeRenderer("Box", Primitives::Cube(2), Mat(Color::FromBytes(255, 200, 60)), {0, 2.5f, 0});
    // The box spans x from -1 to 1 and starts at y = 1.5, so the origin is in its shadow while x =
    // 3.5 is clear. The camera still sees the origin: its line of sight is at y = 1 when it passes
    // the box's front at z = -1, below the underside.
    Vec3 under = cam.WorldToScreenPoint({0, 0, 0}), open = cam.WorldToScreenPoint({3.5f, 0, 0});
    DrawFrame();
    Rgba shade = Pixel(static_cast<int>(under.x), static_cast<int>(under.y));
    Rgba lit = Pixel(static_cast<int>(open.x), static_cast<int>(open.y));
    EXPECT_LT(shade.r + shade.g, lit.r + lit.g - 60) << "no shadow under the box";
    EXPECT_GT(renderer_->LastFrameStats().shadowDrawCalls, 0);

    // The same scene without shadows is the control. It shows that the dark pixel came from the
    // shadow and not from the angle or the material.
    sun.shadows = LightShadows::None;
    DrawFrame();
    Rgba unshadowed = Pixel(static_cast<int>(under.x), static_cast<int>(under.y));
    EXPECT_NEAR(unshadowed.r, lit.r, 3) << "shadows off: the ground is evenly lit";
    EXPECT_EQ(renderer_->LastFrameStats().shadowDrawCalls, 0);
}

TEST_P(RendererTest, TransparentObjectsBlendBackToFront) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::Black());
    auto quad = Primitives::Quad(4, 4);
    auto near = Mat(Color(1, 0, 0, 0.6f), "Transparent");
    // Unlit, so the blended result depends on colour and alpha alone and not on the scene's light.
    near->SetFloat("_Unlit", 1);
    auto far = Mat(Color(0, 1, 0, 0.6f), "Transparent");
    far->SetFloat("_Unlit", 1);
    // Added near first: drawing in creation order would put green over red.
    MakeRenderer("Near", quad, near, {0, 0, 0});
    MakeRenderer("Far", quad, far, {0, 0, 2});
    DrawFrame();
    Vec3 c = cam.WorldToScreenPoint({0, 0, 0});
    Rgba p = Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    // Blending the stored values over black, green then red gives red 0.6 and green 0.6 * 0.4 =
    // 0.24, or about 153 and 61. The reverse order would swap the two, and this check would fail.
    EXPECT_GT(p.r, p.g + 40) << "the nearer red quad must be blended last";
    EXPECT_GT(p.g, 20) << "and the green one must show through it";
}

TEST_P(RendererTest, TexturesUploadLazilyAndFollowTheirVersion) {
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 2;
    tex->filterLinear = false;
    // Four texels of four bytes each. They start at zero, then the loop raises green and alpha,
    // giving opaque green.
    tex->rgba.assign(16, 0);
    for (int i = 0; i < 4; ++i)
        tex->rgba[static_cast<size_t>(i * 4 + 1)] = tex->rgba[static_cast<size_t>(i * 4 + 3)] = 255;
    auto mat = Mat(Color::White(), "Unlit");
    mat->SetTexture("_BaseMap", tex);
    MakeRenderer("Quad", Primitives::Quad(3, 3), mat, {0, 0, 0});
    Vec3 c = cam.WorldToScreenPoint({0, 0, 0});
    DrawFrame();
    EXPECT_GT(Pixel(static_cast<int>(c.x), static_cast<int>(c.y)).g, 240);
    // Turns the texels red in place and leaves alpha at 255. The version is deliberately not
    // touched yet, so the next frame must still show the copy uploaded earlier.
    for (int i = 0; i < 4; ++i) {
        tex->rgba[static_cast<size_t>(i * 4)] = 255;
        tex->rgba[static_cast<size_t>(i * 4 + 1)] = 0;
    }
    DrawFrame();
    EXPECT_GT(Pixel(static_cast<int>(c.x), static_cast<int>(c.y)).g, 240) << "unchanged version: no upload";
    // Editing rgba alone is not noticed. Code that changes the pixels has to call this before the
    // next frame for the new ones to be uploaded.
    tex->MarkChanged();
    DrawFrame();
    Rgba p = Pixel(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_GT(p.r, 240);
    EXPECT_LT(p.g, 10);
}

TEST_P(RendererTest, OverlayPassesDrawOverTheSceneInOrderAndClip) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    MakeRenderer("Cube", Primitives::Cube(3), Mat(Color::White(), "Unlit"), {0, 0, 0});
    // This pass is registered first but has the higher order number, so sorting by order and not
    // by registration is what puts it on top. The returned id is kept to remove it later.
    int top = renderer_->AddOverlayPass(
        [](SpriteBatch& b) {
            b.DrawRect({60, 140, 60, 40}, Color(0, 0, 1, 1));
        },
        10);
    renderer_->AddOverlayPass(
        [](SpriteBatch& b) {
            b.DrawRect({40, 120, 100, 80}, Color(1, 0, 0, 1));
            // The clip applies to what is drawn after it. The next rectangle would otherwise cover
            // the sample at (30, 30), while the red one before it reaches well beyond the clip
            // area.
            b.SetClipRect({0, 0, 20, 20});
            b.DrawRect({0, 0, 180, 320}, Color(0, 1, 0, 0.5f));
        },
        0);
    DrawFrame();
    // The blue rectangle covers x 60 to 120 and y 140 to 180, so (90, 160) lies in both blue and
    // red, whereas (45, 125) lies in red only.
    Rgba mid = Pixel(90, 160), red = Pixel(45, 125), clipped = Pixel(10, 10), outside = Pixel(30, 30);
    EXPECT_GT(mid.b, 240) << "the higher order pass draws on top";
    EXPECT_GT(red.r, 240);
    EXPECT_GT(clipped.g, 100) << "half-transparent green inside its clip rectangle";
    EXPECT_LT(clipped.g, 160);
    EXPECT_LT(outside.g, 10) << "and nothing outside it";
    // The lower pass takes two draws, one on each side of the clip change, and the upper pass
    // takes one.
    EXPECT_EQ(renderer_->LastFrameStats().overlayDrawCalls, 3);
    renderer_->RemoveOverlayPass(top);
    DrawFrame();
    EXPECT_GT(Pixel(90, 160).r, 240);
}

TEST_P(RendererTest, PlainAndTexturedQuadsInterleavedKeepTheirOwnLook) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    auto green = std::make_shared<Texture>();
    green->width = green->height = 2;
    green->filterLinear = false;
    green->rgba.assign(16, 0);
    for (int i = 0; i < 4; ++i)
        green->rgba[static_cast<size_t>(i * 4 + 1)] = green->rgba[static_cast<size_t>(i * 4 + 3)] = 255;
    // The callback runs during DrawFrame and captures by reference, so the texture must still be
    // alive then. Plain and textured quads alternate to force a change of state between each pair.
    renderer_->AddOverlayPass([&](SpriteBatch& b) {
        b.DrawRect({10, 10, 40, 40}, Color(1, 0, 0, 1));
        b.DrawQuad(green, {60, 10, 40, 40}, Color(1, 1, 1, 1));
        b.DrawRect({110, 10, 40, 40}, Color(0, 0, 1, 1));
        b.DrawQuad(green, {10, 60, 40, 40}, Color(1, 1, 1, 0.5f));
    });
    DrawFrame();
    struct Case {
        int x, y;
        Rgba expected;
    };
    const Case cases[] = {
        {30, 30, {255, 0, 0, 255}}, // plain colour
        {80, 30, {0, 255, 0, 255}}, // textured after plain: the texture is read again
        {130, 30, {0, 0, 255, 255}},
        {30, 80, {0, 128, 0, 255}}, // textured and half transparent over black
    };
    // A tolerance of 3 covers rounding, such as half of 255 being 127.5 where the table says 128.
    // Larger errors would mean that a quad took its neighbour's texture or colour.
    for (const Case& c : cases) {
        Rgba p = Pixel(c.x, c.y);
        EXPECT_NEAR(p.r, c.expected.r, 3) << c.x << "," << c.y;
        EXPECT_NEAR(p.g, c.expected.g, 3) << c.x << "," << c.y;
        EXPECT_NEAR(p.b, c.expected.b, 3) << c.x << "," << c.y;
        EXPECT_EQ(p.a, 255) << c.x << "," << c.y;
    }
    // No two neighbouring quads can be merged because the texture state changes each time, so four
    // quads cost four draws.
    EXPECT_EQ(renderer_->LastFrameStats().overlayDrawCalls, 4);
}

TEST_P(RendererTest, OpaqueBatchesDrawNearToFarByTheirMeanDistance) {
    // Standing at the origin and looking along +z makes an object's z its distance, so the depths
    // below can be read straight from the positions.
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, Color::Black());
    cam.farClip = 200.0f;
    auto cube = Primitives::Cube(0.5f);
    auto near = Mat(Color(1, 0, 0, 1)), middle = Mat(Color(0, 1, 0, 1)), floor = Mat(Color(0, 0, 1, 1));
    // The floor starts nearest of all but lies mostly far away: it must go last, so what stands
    // on it hides its pixels before they are shaded.
    auto tile = Primitives::Box({4, 0.2f, 4});
    // The mean distances are (80 + 3) / 2 = 41.5 for the floor, 22 for the middle cubes and 6 for
    // the near ones. Sorting by the nearest instance would put the floor first, because one tile
    // is at 3.
    for (float z : {80.0f, 3.0f})
        MakeRenderer("Floor", tile, floor, {0, -1, z});
    // A mesh of its own: colours travel per instance, so the same mesh would share the batch.
    auto bigCube = Primitives::Cube(0.7f);
    for (float z : {24.0f, 20.0f, 22.0f})
        MakeRenderer("Middle", bigCube, middle, {1, 0, z});
    for (float z : {7.0f, 5.0f, 6.0f})
        MakeRenderer("Near", cube, near, {-0.5f, 0, z});
    // Transparent objects still go back to front after every opaque one.
    auto glass = Mat(Color(1, 1, 1, 0.5f), "Transparent");
    MakeRenderer("GlassNear", cube, glass, {0, 0, 4});
    // A different mesh keeps the two glass cubes in separate batches, so their order shows up in
    // the batch list.
    MakeRenderer("GlassFar", Primitives::Cube(0.6f), glass, {0, 0, 30});
    DrawFrame();

    const RenderFrame& f = renderer_->LastFrame();
    ASSERT_EQ(f.cameras.size(), 1u);
    const CameraPass& pass = f.cameras[0];
    // Lists the z of each instance in one batch, in the order they are stored. Element 14 is the z
    // translation of a column-major 4x4 matrix.
    auto depths = [&](uint32_t batch) {
        const DrawBatch& b = f.batches[pass.firstBatch + batch];
        std::vector<float> z;
        for (uint32_t i = 0; i < b.instanceCount; ++i)
            z.push_back(f.instances[b.firstInstance + i].model[14]);
        return z;
    };
    // The counts are asserted before the batches are indexed. Opaque batches come first in the
    // pass, so with three of them the transparent ones are numbers 3 and 4.
    ASSERT_EQ(pass.opaqueCount, 3u);
    // Instances inside an opaque batch are sorted as well: these cubes were created at 7, 5 and 6.
    EXPECT_EQ(depths(0), (std::vector<float>{5, 6, 7}));
    EXPECT_EQ(depths(1), (std::vector<float>{20, 22, 24}));
    EXPECT_EQ(depths(2), (std::vector<float>{3, 80}));
    ASSERT_EQ(pass.transparentCount, 2u);
    EXPECT_EQ(depths(3), (std::vector<float>{30}));
    EXPECT_EQ(depths(4), (std::vector<float>{4}));
}

TEST_P(RendererTest, ParticlesDrawInstancedWithTheirColours) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color::Black());
    Object& fx = ctx_->GetWorld().CreateObject("Confetti");
    ParticleSystem& p = fx.AddComponent<ParticleSystem>();
    // Stops the system's own emission, so the 50 particles from Emit are the only ones to count.
    p.Stop();
    p.renderMode = ParticleRenderMode::Mesh;
    p.material = Mat(Color::White(), "Unlit");
    p.material->SetFloat("_Cull", 0);
    p.startColorA = p.startColorB = Color(1, 1, 0, 1);
    // Equal minimum and maximum values take the randomness out. With no speed and an empty box,
    // all particles stay at the emitter, and at size 3 they cover the centre pixel.
    p.speedMin = p.speedMax = 0;
    p.sizeMin = p.sizeMax = 3.0f;
    p.shape = ParticleShape::Box;
    p.boxSize = {0, 0, 0};
    p.lifetimeMin = p.lifetimeMax = 10.0f;
    p.Emit(50);
    DrawFrame();
    const DrawStats& s = renderer_->LastFrameStats();
    EXPECT_EQ(s.particles, 50);
    EXPECT_EQ(SceneDraws(), 1);
    Rgba c = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 30);
}

TEST_P(RendererTest, SoftwareRasterizerGetsTheCheapProfileUntilTheGameSaysOtherwise) {
    // The test contexts are Mesa's llvmpipe.
    if (renderer_->GpuDescription().find("llvmpipe") == std::string::npos) GTEST_SKIP() << "not llvmpipe";
    EXPECT_TRUE(renderer_->SoftwareRasterizer());
    EXPECT_EQ(renderer_->Settings().msaaSamples, 1);
    EXPECT_TRUE(renderer_->Settings().shadowBilinear);
    EXPECT_EQ(renderer_->Settings().shadowFilterTaps, 1) << "one bilinear tap, not four point taps";
    EXPECT_TRUE(renderer_->Settings().sphereImpostors);
    // The profile is already in place at this point. The check after the frame shows that drawing
    // does not put the cheaper value back.
    renderer_->Settings().msaaSamples = 4; // the game's choice after the surface stands
    MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeRenderer("Cube", Primitives::Cube(), Mat(Color::White()), {0, 0, 0});
    DrawFrame();
    EXPECT_EQ(renderer_->Settings().msaaSamples, 4);
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).r, 100) << "multisampled picture resolves for capture";
}

TEST_P(RendererTest, PictureThatFillsTheWindowDrawsStraightIntoItAndStillCaptures) {
    if (!renderer_->Settings().drawIntoWindow)
        GTEST_SKIP() << "only software rasterisers draw into the window";
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::FromBytes(20, 40, 230));
    MakeSun({30, 20, 0});
    MakeRenderer("Cube", Primitives::Cube(1.5f), Mat(Color(0.9f, 0.1f, 0.1f, 0.3f)), {0, 0, 0});
    renderer_->AddOverlayPass([](SpriteBatch& b) { b.DrawRect({0, 0, 30, 30}, Color(0, 1, 0, 1)); });
    // Going from 1 to 4 samples and back tests both routes and the return to the first one. Only
    // the single-sampled picture is drawn directly into the window.
    for (int samples : {1, 4, 1}) {
        renderer_->Settings().msaaSamples = samples;
        DrawFrame();
        EXPECT_EQ(renderer_->LastFrameStats().pictureInWindow, samples == 1) << samples << " samples";
        std::vector<uint8_t> shown = surface_->ReadDrawable();
        ASSERT_EQ(shown.size(), pixels_.size());
        // Counts pixels whose red, green or blue differ between window and capture. Alpha is left
        // out of the comparison, and the check below requires it to be 255 in the capture even
        // though the cube's material has 0.3.
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); i += 4)
            differing +=
                shown[i] != pixels_[i] || shown[i + 1] != pixels_[i + 1] || shown[i + 2] != pixels_[i + 2];
        EXPECT_EQ(differing, 0u) << "the capture is what the window shows, " << samples << " samples";
        EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2).a, 255) << "and opaque";
        EXPECT_GT(Pixel(10, 10).g, 240) << "overlay included";
        EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).r, 150);
    }
}

TEST_P(RendererTest, DebugHookRunsLastAndEveryFramePresents) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    int calls = 0, w = 0, h = 0;
    // Captures by reference, so the values read after the two frames are the call total and the
    // size passed on the last call.
    renderer_->SetDebugUiHook([&](int dw, int dh) {
        ++calls;
        w = dw;
        h = dh;
    });
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // One swap per frame, no more and no less: a second swap within a frame would show up here as
    // a higher count.
    EXPECT_EQ(surface_->Swaps(), 2);
    EXPECT_EQ(renderer_->FramesDrawn(), 2);
}

TEST_P(RendererTest, ScaledSceneKeepsTheGameResolutionAndASharpOverlay) {
    renderer_->Settings().renderScale = 0.5f;
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::FromBytes(0, 0, 255));
    MakeRenderer("Cube", Primitives::Cube(1.5f), Mat(Color::FromBytes(255, 0, 0), "Unlit"), {0, 0, 0});
    // One pixel wide and in white. The scene behind is pure red and blue, so the green channel
    // alone tells the line from everything else.
    renderer_->AddOverlayPass([](SpriteBatch& b) { b.DrawRect({50, 20, 1, 100}, Color::White()); });
    DrawFrame();
    EXPECT_EQ(pw_, kWidth) << "captures stay at the game resolution";
    EXPECT_EQ(ph_, kHeight);
    Rgba centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.b, 15);
    // A one-pixel UI line is exactly one pixel wide: the overlay is not scaled with the scene.
    EXPECT_EQ(Pixel(50, 60).g, 255);
    // The neighbours on both sides must have no green at all. A line drawn at half scale and
    // enlarged would spread into at least one of them.
    EXPECT_EQ(Pixel(49, 60).g, 0);
    EXPECT_EQ(Pixel(51, 60).g, 0);
    renderer_->Settings().renderScale = 1.0f;
    DrawFrame();
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).r, 240) << "and back to full resolution";
}

TEST_P(RendererTest, GradientBackgroundMaterialFillsWhatTheSceneLeavesEmpty) {
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam.backgroundMaterial = std::make_shared<Material>("Sky", "Gradient");
    cam.backgroundMaterial->SetColor("_TopColor", Color::FromBytes(0, 0, 255));
    cam.backgroundMaterial->SetColor("_BottomColor", Color::FromBytes(255, 255, 0));
    MakeRenderer("Cube", Primitives::Cube(1), Mat(Color::FromBytes(255, 0, 0), "Unlit"), {0, 0, 0});
    DrawFrame();
    // Samples column 5, away from the cube, one row in from each edge of the picture. The gradient
    // has hardly moved from its end colours there, which is why the limits can be tight.
    Rgba top = Pixel(5, kHeight - 2), bottom = Pixel(5, 1), middle = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(top.b, 240);
    EXPECT_LT(top.r, 15);
    EXPECT_GT(bottom.r, 240);
    EXPECT_GT(bottom.g, 240);
    EXPECT_LT(bottom.b, 15);
    EXPECT_GT(middle.r, 240) << "the scene stays in front of the background";
    EXPECT_LT(middle.g, 15);
}

TEST_P(RendererTest, LaterCameraWithDepthOnlyClearDrawsItsLayersOnTop) {
    Camera& world = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::Black());
    world.cullingMask = 1u << 0;
    Object& o = ctx_->GetWorld().CreateObject("OverlayCamera");
    // Same position as the world camera, so a point on the axis falls on the centre pixel for
    // both.
    o.GetTransform().SetPosition({0, 0, -10});
    Camera& overlay = o.AddComponent<Camera>();
    overlay.clearFlags = CameraClear::DepthOnly;
    overlay.depth = 1.0f;
    overlay.cullingMask = 1u << 5;
    MakeRenderer("Far", Primitives::Cube(3), Mat(Color::FromBytes(255, 0, 0), "Unlit"), {0, 0, 0});
    // The red cube ends at z = 1.5 and the badge is at z = 5, so depth left over from the first
    // camera would hide it. Only the depth clear between the cameras lets it through.
    MeshRenderer& badge =
        MakeRenderer("Badge", Primitives::Cube(1), Mat(Color::FromBytes(0, 255, 0), "Unlit"), {0, 0, 5});
    badge.GetObject().SetLayer(5);
    DrawFrame();
    Rgba c = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.g, 240) << "behind the red cube, yet drawn over it by the later camera";
    EXPECT_LT(c.r, 15);
    // A point on the red cube's front face, well outside the badge: 1.2 / 8.5 = 0.14 from the
    // axis, against 0.5 / 14.5 = 0.03 for the badge's edge. It shows that the second camera kept
    // the colours already drawn.
    Vec3 edge = world.WorldToScreenPoint({1.2f, 0, -1.5f});
    EXPECT_GT(Pixel(static_cast<int>(edge.x), static_cast<int>(edge.y)).r, 240)
        << "the first camera's picture stays";
    overlay.depth = -1.0f; // now it draws first and the world camera clears it away
    DrawFrame();
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).r, 240);
}

// Runs each test above twice, once for each value of the bool parameter that selects the kind of
// context.
INSTANTIATE_TEST_SUITE_P(Contexts, RendererTest, ::testing::Values(false, true), ContextName);

// The picture scaled into a window of another shape: bars at the sides, the scene in between.
class LetterboxTest : public ::testing::TestWithParam<bool> {};

TEST_P(LetterboxTest, PictureIsScaledIntoTheMiddleOfAWiderWindow) {
    std::string why;
    auto surface = EglTestSurface::Create(GetParam(), 400, 320, why);
    if (!surface) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    {
        // The inner scope destroys the context and its renderer while the surface they draw to
        // still exists.
        Context ctx;
        ctx.GetLog().SetOutputEnabled(false);
        Screen& screen = ctx.Add<Screen>(90, 160); // drawn at half the window height, scaled x2
        screen.SetWindowSize(400, 320);
        Renderer& r = ctx.Add<Renderer>(ctx, surface.get());
        Object& cam = ctx.GetWorld().CreateObject("Camera");
        cam.AddComponent<Camera>().backgroundColor = Color::FromBytes(0, 0, 255);
        ctx.Frame(1.0f / 60.0f);
        std::vector<uint8_t> px = surface->ReadDrawable();
        auto at = [&](int x, int y) {
            return &px[(static_cast<size_t>(y) * 400 + static_cast<size_t>(x)) * 4];
        };
        int vx, vy, vw, vh;
        screen.ViewportInWindow(vx, vy, vw, vh);
        // The height is the tighter limit: 320 / 160 = 2 against 400 / 90 = 4.4. The picture is
        // therefore 180 by 320, which leaves 220 pixels of width for the two bars.
        EXPECT_EQ(vw, 180);
        EXPECT_EQ(vh, 320);
        // Index 2 is the blue byte. The camera's background is pure blue, so blue tells picture
        // and bar apart at each sample.
        EXPECT_EQ(at(vx / 2, 160)[2], 0) << "left bar is black";
        EXPECT_EQ(at(vx + vw + (400 - vx - vw) / 2, 160)[2], 0) << "right bar is black";
        EXPECT_GT(at(vx + 2, 2)[2], 240) << "the picture starts at the viewport";
        EXPECT_GT(at(vx + vw - 3, 317)[2], 240);
        // Together with the sample at vx + 2, this pins the picture's left edge to within a few
        // pixels.
        EXPECT_EQ(at(vx - 2, 160)[2], 0);
        // Detaches the renderer while the surface is still valid, before either of them is
        // destroyed.
        r.SetSurface(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, LetterboxTest, ::testing::Values(false, true), ContextName);

} // namespace
} // namespace eng
