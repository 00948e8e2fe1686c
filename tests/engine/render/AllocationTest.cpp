// The frame loop allocates nothing once warmed up: renderer, batching, particles and overlay
// reuse their storage. Counted at operator new, so only our C++ allocations count (the GL driver
// is C and allocates as it likes).
#include "GlTestScene.h"
#include "tests/support/AllocationCounter.h"

namespace eng {
namespace {

// Adds nothing to the scene fixture, but gives these tests a suite name that can be instantiated
// with parameters.
class AllocationTest : public GlSceneTest {};

TEST_P(AllocationTest, WarmFramesAllocateNothing) {
    renderer_->Settings().backgroundGradient = true;
    MakeCamera({0, 6, -8}, {0, 0, 0});
    MakeSun({45, 30, 0});
    auto ball = Primitives::Sphere(0.4f, 16, 10);
    auto red = Mat(Color::FromBytes(255, 80, 80));
    // Transforms to move on each step; the objects must stay alive while step runs.
    std::vector<Transform*> moving;
    for (int i = 0; i < 30; ++i) {
        auto& r = MakeRenderer("Ball", ball, red,
                               {static_cast<float>(i % 6) - 3.0f, 0.4f, static_cast<float>(i / 6)});
        // Gives 6 of the 30 balls (0, 5, 10 and so on) another colour, so the balls are not all
        // alike.
        if (i % 5 == 0) r.GetMaterial()->SetColor(Color::FromBytes(80, 80, 255));
        moving.push_back(&r.GetTransform());
    }
    MakeRenderer("Glass", Primitives::Cube(), Mat(Color(1, 1, 1, 0.5f), "Transparent"), {0, 1, -2});
    Object& fx = ctx_->GetWorld().CreateObject("Sparks");
    ParticleSystem& sparks = fx.AddComponent<ParticleSystem>();
    sparks.looping = true;
    sparks.rateOverTime = 200;
    sparks.bursts = {{0.1f, 20, 0, 0.3f}};
    sparks.colorOverLife = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    Object& confettiObj = ctx_->GetWorld().CreateObject("Confetti");
    ParticleSystem& confetti = confettiObj.AddComponent<ParticleSystem>();
    confetti.looping = true;
    confetti.rateOverTime = 100;
    confetti.renderMode = ParticleRenderMode::Mesh;
    confetti.castShadows = true;
    auto atlas = std::make_shared<Texture>();
    atlas->width = atlas->height = 2;
    // Four pixels of four bytes each, all opaque white.
    atlas->rgba.assign(16, 255);
    // The pass holds the texture by shared pointer, so it outlives this scope for as long as the
    // pass is registered.
    renderer_->AddOverlayPass([atlas](SpriteBatch& b) {
        b.DrawNineSlice(atlas, {10, 10, 160, 60}, {1, 1, 1, 1});
        // Cuts through the row of quads: number 11 spans x 88 to 94 and is clipped at 90, and
        // those from number 12 on, at x 96, lie fully outside.
        b.SetClipRect({0, 0, 90, 320});
        for (int i = 0; i < 20; ++i)
            b.DrawQuad(atlas, {static_cast<float>(i) * 8.0f, 200, 6, 6}, Color(1, 0.5f, 0, 1));
    });

    int frame = 0;
    auto step = [&] {
        // Moving the balls keeps the frames from being identical, so per-object updates are part
        // of what is counted.
        for (Transform* t : moving)
            t->SetPosition(t->Position() + Vec3{0, 0, 0.01f});
        ctx_->Frame(1.0f / 60.0f);
        ++frame;
    };
    // 90 steps of 1/60 s cover 1.5 s of game time, well past the burst at 0.1 s.
    const long warmUp = test::AllocationsDuring([&] {
        for (int i = 0; i < 90; ++i)
            step(); // particle counts and buffers reach their steady size
    });
    ASSERT_GT(warmUp, 0) << "the counter sees the first frames' uploads, so a zero below means something";
    const long warm = test::AllocationsDuring([&] {
        for (int i = 0; i < 30; ++i)
            step();
    });
    EXPECT_EQ(warm, 0) << "allocations in 30 warm frames";
    // Guards against a hollow pass: a scene without live particles or shadow draws could also
    // allocate nothing.
    EXPECT_GT(renderer_->LastFrameStats().particles, 50);
    EXPECT_GT(renderer_->LastFrameStats().shadowDrawCalls, 0);
    // The impostor count is checked only on a software rasterizer, where all 30 balls must take
    // that path.
    if (renderer_->SoftwareRasterizer()) {
        EXPECT_EQ(renderer_->LastFrameStats().sphereImpostors, 30) << "the balls took the impostor path";
    }
}

// Runs the test once for each parameter value, with ContextName supplying the readable suffix.
INSTANTIATE_TEST_SUITE_P(Contexts, AllocationTest, ::testing::Values(false, true), ContextName);

} // namespace
} // namespace eng
