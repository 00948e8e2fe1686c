// Copies of a 500-object template: the cost of building a fresh tree from a parsed description
// (objects, components, fields, references, creation hooks). The goal is under 5 ms per copy.
#include "engine/core/Content.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Builds a JSON level as text, registers Tile and Group so its type and field names map to C++
// members, and loads it through the resource service as a virtual file. Fixture does this set-up
// outside the timed loops. One benchmark then instantiates the loaded template over and over,
// while the other clears the cache and loads it again.
class Tile : public Component {
  public:
    float speed = 0;
    int score = 0;
    Color tint;
    Vec3 offset;
    Ref<Object> neighbour;
    std::vector<Vec3> path;
    int awakes = 0;

  protected:
    void Awake() override { ++awakes; }
};

class Group : public Component {
  public:
    std::string label;
    Ref<Tile> first;
};

// A root, 19 groups of 25 tiles and 5 loose tiles: 500 objects, 500 components.
std::string FiveHundredObjects() {
    std::string groups;
    for (int g = 0; g < 19; ++g) {
        std::string tiles;
        for (int t = 0; t < 25; ++t) {
            if (t) tiles += ",";
            // Each tile refers to the next one in its group, and the modulo closes the ring: in
            // group 3, tile 24 gives (24 + 1) % 25 = 0 and so points at G3/T0.
            tiles += R"({"name": "T)" + std::to_string(t) + R"(", "position": [)" + std::to_string(t) +
                     R"(, 0, 1], "components": [{"type": "Tile", "fields": {"speed": 1.5, "score": 10,
                       "tint": "#FF8800", "offset": [0, 1, 0], "neighbour": "G)" +
                     std::to_string(g) + "/T" + std::to_string((t + 1) % 25) +
                     R"(", "path": [[0, 0, 0], [1, 0, 0], [1, 0, 1]]}}]})";
        }
        if (g) groups += ",";
        groups += R"({"name": "G)" + std::to_string(g) + R"(", "components": [{"type": "Group",
                    "fields": {"label": "group", "first": "G)" +
                  std::to_string(g) + R"(/T0"}}], "children": [)" + tiles + "]}";
    }
    // These entries begin with a comma, which is valid JSON because the 19 groups are already in
    // the list.
    for (int t = 0; t < 5; ++t)
        groups += R"(, {"name": "Loose)" + std::to_string(t) +
                  R"(", "components": [{"type": "Tile", "fields": {"neighbour": "."}}]})";
    // The total is 1 root + 19 groups + 19 × 25 = 475 grouped tiles + 5 loose ones = 500.
    return R"({"name": "Level", "components": [{"type": "Group", "fields": {"first": "G0/T0"}}], "children": [)" +
           groups + "]}";
}

struct Fixture {
    // Declared before content, whose initialiser uses it.
    Context ctx;
    ContentServices content = AddContentServices(ctx, "content");
    TemplatePtr level;
    Fixture() {
        content.registry.Register<Tile>("Tile")
            .Field("speed", &Tile::speed)
            .Field("score", &Tile::score)
            .Field("tint", &Tile::tint)
            .Field("offset", &Tile::offset)
            .Field("neighbour", &Tile::neighbour)
            .Field("path", &Tile::path);
        content.registry.Register<Group>("Group").Field("label", &Group::label).Field("first", &Group::first);
        content.resources.AddVirtualFile("levels/Big", FiveHundredObjects());
        auto r = content.resources.LoadTemplate("levels/Big");
        // A failed load leaves level null, which the copy benchmark checks before its loop.
        if (r) level = *r;
    }
};

} // namespace

static void BM_CopyFiveHundredObjectTemplate(benchmark::State& state) {
    Fixture f;
    if (!f.level || f.level->ObjectCount() != 500) {
        state.SkipWithError("the benchmark template did not load");
        return;
    }
    World& w = f.ctx.GetWorld();
    for (auto _ : state) {
        Object& copy = f.level->Instantiate(w);
        benchmark::DoNotOptimize(&copy);
        // Clean-up stays off the clock, so the figure covers Instantiate alone and copies don't
        // pile up between passes.
        state.PauseTiming();
        // A frame drains the copy's pending starts and frees it, as in the game.
        w.Destroy(copy);
        f.ctx.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = 500;
}
BENCHMARK(BM_CopyFiveHundredObjectTemplate)->Unit(benchmark::kMicrosecond);

// Parsing is paid once per template (the description is cached); measured for scale.
static void BM_ParseFiveHundredObjectTemplate(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Without this, later passes would find the cached description and measure no parsing.
        f.content.resources.ClearCache();
        auto r = f.content.resources.LoadTemplate("levels/Big");
        benchmark::DoNotOptimize(r.Ok());
    }
}
BENCHMARK(BM_ParseFiveHundredObjectTemplate)->Unit(benchmark::kMicrosecond);
