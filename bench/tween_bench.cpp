// The tween subsystem in a busy frame: 1,000 running tweens (transforms, materials, plain floats)
// plus 300 running timelines, each with two tweens and two callbacks, advanced by one 60 fps frame.
// Goal: under 0.2 ms a frame on one core.
// Built with `pr_bench(tween SOURCES tween_bench.cpp DEPS eng_tween)`; it brings its own main.
#include <benchmark/benchmark.h>

#include "engine/core/Context.h"
#include "engine/core/Material.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A level's worth of tweens, all endless so the population stays the same while measured.
class BusyLevel {
  public:
    BusyLevel() : tweens_(ctx_.Add<eng::TweenManager>()) {
        ctx_.GetLog().SetOutputEnabled(false);
        tweens_.SetCapacity(500, 300); // what the game's start-up asks for; the rest grows
        eng::World& world = ctx_.GetWorld();
        for (int i = 0; i < 600; ++i)
            balls_.push_back(&world.CreateObject("Ball"));
        for (int i = 0; i < 50; ++i)
            materials_.push_back(std::make_shared<eng::Material>("Theme"));
        floats_.assign(300, 0.0f);

        const auto yoyo = eng::LoopType::Yoyo;
        for (int i = 0; i < 300; ++i)
            eng::tween::Manager()
                .LocalMove(Ball(i), {1, 2, 0}, 0.5f + 0.01f * float(i % 10))
                .SetLoops(-1, yoyo);
        for (int i = 0; i < 200; ++i)
            eng::tween::Manager().Scale(Ball(i), 1.5f, 0.4f).SetEase(eng::Ease::OutBack).SetLoops(-1, yoyo);
        for (int i = 0; i < 100; ++i)
            eng::tween::Manager().LocalRotate(Ball(i), eng::Quat::Euler(0, 90, 0), 0.7f).SetLoops(-1, yoyo);
        for (int i = 0; i < 100; ++i)
            eng::tween::Manager()
                .Tint(materials_[size_t(i % 50)], eng::Color{0, 0.5f, 1}, 0.6f)
                .SetLoops(-1, yoyo);
        for (int i = 0; i < 300; ++i) {
            float* v = &floats_[size_t(i)];
            eng::tween::Manager()
                .To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.3f)
                .SetEase(eng::Ease::InOutSine)
                .SetLoops(-1, yoyo);
        }
        for (int i = 0; i < 300; ++i) {
            eng::Transform& t = Ball(300 + i);
            eng::tween::Manager()
                .Sequence()
                .InsertCallback(0.0f, [this] { ++beats_; })
                .Insert(0.0f, eng::tween::Manager().LocalMoveY(t, 2.0f, 0.25f))
                .Insert(0.2f, eng::tween::Manager().ScaleX(t, 0.5f, 0.2f).SetEase(eng::Ease::OutBounce))
                .InsertCallback(0.3f, [this] { ++beats_; })
                .SetLoops(-1);
        }
        for (int i = 0; i < 60; ++i)
            tweens_.Update(kFrame, kFrame); // warm up
    }

    void Frame() { tweens_.Update(kFrame, kFrame); }
    eng::TweenManager& Tweens() { return tweens_; }
    long Beats() const { return beats_; }

  private:
    eng::Transform& Ball(int i) { return balls_[size_t(i) % balls_.size()]->GetTransform(); }

    eng::Context ctx_{1};
    eng::TweenManager& tweens_;
    std::vector<eng::Object*> balls_;
    std::vector<eng::MaterialPtr> materials_;
    std::vector<float> floats_;
    long beats_ = 0;
};

void BM_TweenFrame(benchmark::State& state) {
    BusyLevel level;
    for (auto _ : state)
        level.Frame();
    state.counters["tweens"] = level.Tweens().ActiveTweens();
    state.counters["timelines"] = level.Tweens().ActiveSequences();
    benchmark::DoNotOptimize(level.Beats());
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// What a burst of short-lived effects costs: make a tween, play it to its end, free its slot.
void BM_TweenMakeAndFinish(benchmark::State& state) {
    eng::Context ctx(1);
    eng::TweenManager& tweens = ctx.Add<eng::TweenManager>();
    tweens.SetCapacity(500, 300);
    eng::Transform& t = ctx.GetWorld().CreateObject("Ball").GetTransform();
    for (auto _ : state) {
        eng::tween::Manager().LocalMoveX(t, 1.0f, 0.0f);
        tweens.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(t.LocalPosition());
}
BENCHMARK(BM_TweenMakeAndFinish)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
