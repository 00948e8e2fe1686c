// A frame of 1,000 components with per-frame hooks and 1,000 running routines.
#include "engine/core/Context.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {
// Times Context::Frame over 1,000 Ticker objects, where both the Update hook and the resumed
// routine add to the same acc.
class Ticker : public Component {
  public:
    float acc = 0;
    Routine Loop() {
        for (;;) {
            // The endless loop waits before it adds, so each pass hands control back; without the
            // wait the first resume would never return.
            co_await NextFrame{};
            acc += 1.0f;
        }
    }

  protected:
    void Update() override { acc += Ctx().GetTime().DeltaTime(); }
};
} // namespace

static void BM_FrameWith1000ComponentsAnd1000Routines(benchmark::State& state) {
    Context ctx;
    World& w = ctx.GetWorld();
    for (int i = 0; i < 1000; ++i) {
        auto& t = w.CreateObject("T").AddComponent<Ticker>();
        t.StartRoutine(t.Loop());
    }
    for (int i = 0; i < 10; ++i)
        ctx.Frame(1.0f / 60.0f); // warm up
    for (auto _ : state)
        ctx.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith1000ComponentsAnd1000Routines)->Unit(benchmark::kMicrosecond);
