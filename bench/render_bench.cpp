// Renderer stress scene at the phone resolution (540 x 960) on an offscreen GL context (Mesa's
// llvmpipe when there is no GPU): a 200-unit track with rails, 120 balls in two colours, 40 coins,
// two baskets, confetti and sparks, a full-screen UI quad, gradient sky and the soft shadow map.
// Reports the median frame time and the draw calls of a frame. Goal: <= 16.7 ms, <= 60 draws.
//
// Run: bench_render [--benchmark_filter=...]; LP_NUM_THREADS=2 emulates a two-core machine;
// PR_BENCH_FRAMES=N measures exactly N frames; cpu_ms is the whole process's CPU time per frame;
// PR_BENCH_SHOT=file.png saves a frame of the measured scene.
#include "engine/core/Context.h"
#include "engine/platform/Screen.h"
#include "engine/render/Render.h"
#include "tests/engine/render/EglTestSurface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct StressScene {
    std::unique_ptr<EglTestSurface> surface;
    std::unique_ptr<Context> ctx;
    Renderer* renderer = nullptr;
    Transform* camera = nullptr;
    std::vector<Transform*> balls;

    MeshRenderer& Add(const char* name, const MeshPtr& mesh, const MaterialPtr& mat, Vec3 pos,
                      Vec3 scale = {1, 1, 1}) {
        Object& o = ctx->GetWorld().CreateObject(name);
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(mesh, mat);
    }
    static MaterialPtr Mat(Color c, const char* shader = "Lit", float smooth = 0.5f) {
        auto m = std::make_shared<Material>("Bench", shader);
        m->SetColor(c);
        m->SetFloat("_Smoothness", smooth);
        return m;
    }

    // Headless: no surface at all (the game's CPU cost of the same scene). Detected: the settings
    // the renderer picks for the context (llvmpipe gets the software profile). Phone: the look
    // a phone GPU is given.
    // Scaled: Detected with the 3D scene at 0.75 of the resolution (the UI stays full size).
    enum class Quality { Headless, Detected, Phone, Scaled };
    bool Build(Quality quality, std::string& why) {
        bool gpu = quality != Quality::Headless;
        if (gpu) {
            surface = EglTestSurface::Create(false, 540, 960, why);
            if (!surface) return false;
            surface->SetFinishOnSwap(true);
        }
        ctx = std::make_unique<Context>(7);
        ctx->GetLog().SetOutputEnabled(false);
        ctx->Add<Screen>(540, 960);
        renderer = &ctx->Add<Renderer>(*ctx, surface.get());
        if (gpu && !renderer->HasGpu()) {
            why = "renderer refused the context";
            return false;
        }
        RenderSettings& s = renderer->Settings();
        s.backgroundGradient = true;
        s.backgroundTop = Color::FromBytes(110, 185, 255);
        s.backgroundBottom = Color::FromBytes(230, 243, 255);
        s.fog = true;
        if (quality == Quality::Scaled) s.renderScale = 0.75f;
        if (quality == Quality::Phone) {
            // What a phone GPU gets: 4x multisampling, bilinear shadow taps.
            s.msaaSamples = 4;
            s.shadowBilinear = true;
        }

        Object& cam = ctx->GetWorld().CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.GetTransform();
        cam.AddComponent<Camera>().fieldOfView = 55.0f;
        Object& sun = ctx->GetWorld().CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({45, 35, 0});
        sun.AddComponent<Light>();

        // Track: 40 floor tiles of 5 units and rails along both sides.
        auto tile = Primitives::Box({6, 0.4f, 5});
        auto rail = Primitives::Box({0.4f, 0.8f, 5});
        auto floorMat = Mat(Color::FromBytes(240, 236, 228));
        auto railMat = Mat(Color::FromBytes(255, 140, 170));
        for (int i = 0; i < 40; ++i) {
            float z = static_cast<float>(i) * 5.0f;
            Add("Tile", tile, floorMat, {0, -0.2f, z}).castShadows = false;
            Add("RailL", rail, railMat, {-3.2f, 0.2f, z});
            Add("RailR", rail, railMat, {3.2f, 0.2f, z});
        }
        // 120 balls of two colours, each with its own material copy (as the game recolours them).
        // Small on screen (about 35 pixels across): 16 x 10 reads as round.
        auto sphere = Primitives::Sphere(0.45f, 16, 10);
        auto red = Mat(Color::FromBytes(255, 82, 82), "Lit", 0.8f);
        auto blue = Mat(Color::FromBytes(64, 156, 255), "Lit", 0.8f);
        for (int i = 0; i < 120; ++i) {
            MeshRenderer& r = Add(
                "Ball", sphere, i % 2 ? red : blue,
                {static_cast<float>(i % 10) * 0.55f - 2.5f, 0.45f, 4.0f + static_cast<float>(i / 10) * 0.6f});
            if (i % 7 == 0) r.GetMaterial();
            balls.push_back(&r.GetTransform());
        }
        // 40 coins standing on edge along the track.
        auto coin = Primitives::Cylinder(0.4f, 0.08f, 20, false);
        auto gold = Mat(Color::FromBytes(255, 205, 60), "Lit", 0.7f);
        gold->SetFloat("_Metallic", 0.6f);
        for (int i = 0; i < 40; ++i)
            Add("Coin", coin, gold,
                {static_cast<float>(i % 3) - 1.0f, 0.6f, 14.0f + static_cast<float>(i) * 4.5f})
                .GetTransform()
                .SetEulerAngles({90, static_cast<float>(i) * 20.0f, 0});
        // Two baskets at the end: a base and four walls each.
        auto wall = Primitives::Box({3, 1.2f, 0.2f});
        auto base = Primitives::Cylinder(1.6f, 0.2f, 24);
        auto basketMat = Mat(Color::FromBytes(120, 210, 130));
        for (float x : {-1.7f, 1.7f}) {
            Add("BasketBase", base, basketMat, {x, 0.1f, 196});
            Add("Wall", wall, basketMat, {x, 0.6f, 194.5f});
            Add("Wall", wall, basketMat, {x, 0.6f, 197.5f});
            Add("Wall", wall, basketMat, {x - 1.5f, 0.6f, 196}).GetTransform().SetEulerAngles({0, 90, 0});
            Add("Wall", wall, basketMat, {x + 1.5f, 0.6f, 196}).GetTransform().SetEulerAngles({0, 90, 0});
        }
        // Confetti (spinning quads) and sparks (soft billboards), both looping.
        Object& fx = ctx->GetWorld().CreateObject("Confetti");
        fx.GetTransform().SetPosition({0, 3, 12});
        ParticleSystem& confetti = fx.AddComponent<ParticleSystem>();
        confetti.looping = true;
        confetti.rateOverTime = 150;
        confetti.lifetimeMin = 1.5f;
        confetti.lifetimeMax = 2.5f;
        confetti.gravity = 0.3f;
        confetti.renderMode = ParticleRenderMode::Mesh;
        confetti.angularSpeedMin = 180;
        confetti.angularSpeedMax = 540;
        confetti.material = Mat(Color::White(), "Lit");
        confetti.material->SetFloat("_Cull", 0);
        confetti.startColorA = Color::FromBytes(255, 90, 120);
        confetti.startColorB = Color::FromBytes(90, 200, 255);
        confetti.Play();
        Object& sp = ctx->GetWorld().CreateObject("Sparks");
        sp.GetTransform().SetPosition({0, 0.5f, 9});
        ParticleSystem& sparks = sp.AddComponent<ParticleSystem>();
        sparks.looping = true;
        sparks.rateOverTime = 120;
        sparks.lifetimeMin = 0.4f;
        sparks.lifetimeMax = 0.8f;
        sparks.colorOverLife = {{0, Color(1, 0.9f, 0.5f, 1)}, {1, Color(1, 0.5f, 0.2f, 0)}};
        sparks.sizeOverLife = {{0, 1}, {1, 0.2f}};
        sparks.Play();

        // A full-screen UI quad (a translucent panel) plus a few widgets.
        renderer->AddOverlayPass([](SpriteBatch& b) {
            b.DrawRect({0, 0, 540, 960}, Color(1, 1, 1, 0.08f));
            for (int i = 0; i < 20; ++i)
                b.DrawRect({20.0f + static_cast<float>(i) * 25.0f, 900, 20, 20}, Color(1, 0.8f, 0.2f, 1));
        });
        return true;
    }

    // Camera follows the balls down the track; the balls roll forward.
    void Step(int frame) {
        float z = std::fmod(static_cast<float>(frame) * 0.1f, 160.0f);
        camera->SetPosition({0, 9, z - 6});
        camera->SetEulerAngles({38, 0, 0});
        for (size_t i = 0; i < balls.size(); ++i) {
            Vec3 p = balls[i]->Position();
            balls[i]->SetPosition({p.x, p.y, 4.0f + z + static_cast<float>(i / 10) * 0.6f});
        }
        ctx->Frame(kFrame);
    }
};

void RenderStressScene(benchmark::State& state, StressScene::Quality quality) {
    StressScene scene;
    std::string why;
    if (!scene.Build(quality, why)) {
        state.SkipWithError(("no offscreen GL context: " + why).c_str());
        return;
    }
    int frame = 0;
    for (int i = 0; i < 30; ++i)
        scene.Step(frame++); // warm up: uploads, particle counts settle
    // PR_BENCH_SHOT=file.png keeps a picture of the scene being measured, to look at.
    if (const char* shot = std::getenv("PR_BENCH_SHOT");
        shot && *shot && quality == StressScene::Quality::Detected)
        scene.renderer->CaptureToPng(shot);
    std::vector<double> ms;
    double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.Step(frame++);
        auto t1 = std::chrono::steady_clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
    }
    double cpu = ProcessCpuSeconds() - cpu0;
    std::sort(ms.begin(), ms.end());
    const DrawStats& st = scene.renderer->LastFrameStats();
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    // Every thread's CPU time (the rasteriser's included) per frame: steadier than the wall clock
    // on a loaded machine.
    state.counters["cpu_ms"] = ms.empty() ? 0.0 : cpu * 1000.0 / static_cast<double>(ms.size());
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["shadow_draws"] = st.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.counters["instances"] = st.instances;
    state.counters["particles"] = st.particles;
    state.counters["visible"] = st.visibleRenderers;
    state.counters["msaa"] = scene.renderer->Settings().msaaSamples;
    state.counters["scale"] = scene.renderer->Settings().renderScale;
}

void BM_StressFrame(benchmark::State& state) {
    RenderStressScene(state, StressScene::Quality::Detected);
}
void BM_StressFramePhoneQuality(benchmark::State& state) {
    RenderStressScene(state, StressScene::Quality::Phone);
}
void BM_StressFrameScaled(benchmark::State& state) {
    RenderStressScene(state, StressScene::Quality::Scaled);
}
void BM_StressFrameHeadless(benchmark::State& state) {
    RenderStressScene(state, StressScene::Quality::Headless);
}

// PR_BENCH_FRAMES=N measures exactly N frames (for instruction counts under perf stat or callgrind).
benchmark::internal::Benchmark* Timing(benchmark::internal::Benchmark* b, double minTime) {
    b->UseManualTime();
    if (const char* n = std::getenv("PR_BENCH_FRAMES"); n && std::atoi(n) > 0)
        return b->Iterations(std::atoi(n));
    return b->MinTime(minTime);
}

BENCHMARK(BM_StressFrame)->Apply([](auto* b) { Timing(b, 3.0)->Unit(benchmark::kMillisecond); });
BENCHMARK(BM_StressFramePhoneQuality)->Apply([](auto* b) { Timing(b, 3.0)->Unit(benchmark::kMillisecond); });
BENCHMARK(BM_StressFrameScaled)->Apply([](auto* b) { Timing(b, 3.0)->Unit(benchmark::kMillisecond); });
BENCHMARK(BM_StressFrameHeadless)->Apply([](auto* b) { Timing(b, 1.0)->Unit(benchmark::kMicrosecond); });

} // namespace
} // namespace eng

BENCHMARK_MAIN();
