// The three benchmark scenes, as plain numbers, shared by bench/physics_scenes.cpp (through our
// physics module) and bench/physics_raw_bullet.cpp (Bullet alone), so both build the very same
// thing. Also the command line and the per-step instruction counting both programs use.
//
//   push    120 balls on a walled track, a kinematic plate pushing them forward (weaving sideways)
//           into two open-fronted kinematic baskets that drive ahead more slowly; a trigger
//           volume in each basket counts the balls
//   grains  500 grains of 0.1 units poured from two spouts (5 per step for 100 steps) into two
//           bowls, continuous detection on, as when the stored dust is re-created
//   cannon  a castle of 60 loose boxes; a cannon fires 173 grains at 60 units/s, one every two
//           steps; each castle part counts the hits it takes
//
// Every scene steps 0.02 s with gravity (0, -80, 0) and 6 solver iterations.
//
// Counting: run under `valgrind --tool=callgrind --collect-atstart=no`. Only the step is
// collected (toggled on and off around it) and each step is dumped on its own, so every dump file
// holds one step's instructions; bench/physics_callgrind.sh runs both programs and prints the mean
// and the worst step. Outside valgrind the client requests do nothing.
#pragma once

#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace physics_bench {

struct V3 {
    float x, y, z;
};
struct BoxDef {
    V3 center;
    V3 size;
};

constexpr float kStep = 0.02f;
constexpr int kIterations = 6;
constexpr V3 kGravity{0, -80, 0};

// [SECTION] Command line
enum class Scene { Push, Grains, Cannon };
enum class GrainShape { Hull, Sphere };

struct Options {
    Scene scene = Scene::Push;
    int steps = 0;                       // 0: the scene's own length
    GrainShape grain = GrainShape::Hull; // grains: the grain mesh's hull, or a sphere of its size
    float sleepLinear = 0.1f;            // sleep thresholds of every dynamic body (units/s, rad/s)
    float sleepAngular = 0.1f;
    float rolling = 0.0f; // grains: rolling friction, so spheres come to rest
    int iterations = kIterations;
};

inline int DefaultSteps(Scene s) {
    return s == Scene::Push ? 400 : s == Scene::Grains ? 400 : 420;
}

inline Options ParseOptions(int argc, char** argv) {
    Options o;
    auto usage = [&](const char* why) {
        std::fprintf(stderr,
                     "%s: %s\nusage: %s --scene push|grains|cannon [--steps N] [--grain hull|sphere] "
                     "[--sleep LINEAR ANGULAR] [--rolling R] [--iterations N]\n",
                     argv[0], why, argv[0]);
        std::exit(2);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage(("missing value after " + a).c_str());
            return argv[++i];
        };
        if (a == "--scene") {
            std::string v = next();
            if (v == "push")
                o.scene = Scene::Push;
            else if (v == "grains")
                o.scene = Scene::Grains;
            else if (v == "cannon")
                o.scene = Scene::Cannon;
            else
                usage(("--scene: unknown scene " + v).c_str());
        } else if (a == "--steps") {
            o.steps = std::atoi(next().c_str());
            if (o.steps <= 0) usage("--steps: expected a positive number");
        } else if (a == "--grain") {
            std::string v = next();
            if (v == "hull")
                o.grain = GrainShape::Hull;
            else if (v == "sphere")
                o.grain = GrainShape::Sphere;
            else
                usage(("--grain: expected hull or sphere, got " + v).c_str());
        } else if (a == "--sleep") {
            o.sleepLinear = std::strtof(next().c_str(), nullptr);
            o.sleepAngular = std::strtof(next().c_str(), nullptr);
        } else if (a == "--rolling") {
            o.rolling = std::strtof(next().c_str(), nullptr);
        } else if (a == "--iterations") {
            o.iterations = std::atoi(next().c_str());
            if (o.iterations <= 0) usage("--iterations: expected a positive number");
        } else {
            usage(("unknown option " + a).c_str());
        }
    }
    if (o.steps == 0) o.steps = DefaultSteps(o.scene);
    return o;
}

// A tiny deterministic generator so both programs draw the same "random" numbers.
struct Lcg {
    uint32_t state;
    explicit Lcg(uint32_t seed) : state(seed) {}
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
};

// [SECTION] Push
constexpr int kPushBalls = 120;
constexpr float kPushBallRadius = 0.35f;
constexpr V3 kPlateSize{7.0f, 1.0f, 0.4f};
constexpr float kPlateSpeed = 8.0f;
constexpr float kBasketSpeed = 4.0f;

inline std::vector<BoxDef> PushTrack() {
    return {
        {{0, -0.25f, 40}, {8, 0.5f, 90}},        // the track, top at y = 0
        {{-4.25f, 0.75f, 40}, {0.5f, 1.5f, 90}}, // side walls
        {{4.25f, 0.75f, 40}, {0.5f, 1.5f, 90}},
    };
}
inline V3 PushBall(int i) {
    return {-2.5f + static_cast<float>(i % 6), kPushBallRadius, 5.0f + 1.5f * static_cast<float>(i / 6)};
}
inline V3 PlatePosition(int step) {
    float t = static_cast<float>(step) * kStep;
    return {1.5f * std::sin(2.0f * t), 0.5f, 1.0f + kPlateSpeed * t};
}
// Baskets open towards the plate (-z): a floor, a back wall and two side walls, plus the
// trigger volume that judges what lies inside. Relative to the basket's origin.
inline std::vector<BoxDef> BasketParts() {
    return {
        {{0, 0.1f, 0}, {3.4f, 0.2f, 3.4f}},
        {{0, 0.5f, 1.6f}, {3.4f, 1.0f, 0.2f}},
        {{-1.6f, 0.5f, 0}, {0.2f, 1.0f, 3.4f}},
        {{1.6f, 0.5f, 0}, {0.2f, 1.0f, 3.4f}},
    };
}
constexpr BoxDef kBasketVolume{{0, 0.7f, 0}, {3.0f, 1.0f, 3.0f}};
inline V3 BasketPosition(int basket, int step) {
    float t = static_cast<float>(step) * kStep;
    return {basket == 0 ? -2.0f : 2.0f, 0.0f, 30.0f + kBasketSpeed * t};
}

// [SECTION] Grains
constexpr int kGrains = 500;
constexpr int kGrainsPerStep = 5;
constexpr float kGrainRadius = 0.05f;

constexpr float kBowlHalf = 1.2f; // inside half-width: 250 grains cover about half the floor
inline std::vector<BoxDef> Bowls() {
    std::vector<BoxDef> out{{{0, -0.25f, 0}, {12, 0.5f, 12}}}; // the floor under everything
    const float w = 2.0f * kBowlHalf + 0.2f;
    for (float cx : {-1.5f, 1.5f}) {
        out.push_back({{cx, 0.1f, 0}, {w, 0.2f, w}});
        out.push_back({{cx - kBowlHalf - 0.05f, 0.6f, 0}, {0.1f, 0.8f, w}});
        out.push_back({{cx + kBowlHalf + 0.05f, 0.6f, 0}, {0.1f, 0.8f, w}});
        out.push_back({{cx, 0.6f, -kBowlHalf - 0.05f}, {w, 0.8f, 0.1f}});
        out.push_back({{cx, 0.6f, kBowlHalf + 0.05f}, {w, 0.8f, 0.1f}});
    }
    return out;
}
struct Spawn {
    V3 position;
    V3 velocity;
};
// Grain i appears at step i / kGrainsPerStep, alternating between the two bowls.
inline Spawn GrainSpawn(int i) {
    Lcg r(0x9e3779b9u ^ static_cast<uint32_t>(i * 7919));
    float cx = i % 2 ? 1.5f : -1.5f;
    return {{cx + r.Range(-0.6f, 0.6f), 2.0f + r.Range(0.0f, 0.3f), r.Range(-0.6f, 0.6f)},
            {r.Range(-0.5f, 0.5f), -2.0f, r.Range(-0.5f, 0.5f)}};
}
// An icosahedron of the grain's size: what the grain's mesh would be.
inline std::vector<V3> GrainMeshPoints() {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const float s = kGrainRadius / std::sqrt(1.0f + t * t);
    std::vector<V3> p;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-t, t}) {
            p.push_back({a * s, b * s, 0});
            p.push_back({0, a * s, b * s});
            p.push_back({b * s, 0, a * s});
        }
    return p;
}
inline bool InABowl(V3 p) {
    return p.y < 1.0f && p.y > 0.15f && std::fabs(std::fabs(p.x) - 1.5f) < kBowlHalf &&
           std::fabs(p.z) < kBowlHalf;
}

// [SECTION] Cannon
constexpr int kBullets = 173;
constexpr int kFirstShotStep = 10;
constexpr int kStepsPerShot = 2;
constexpr float kBulletRadius = 0.05f;
constexpr float kBulletSpeed = 60.0f;
constexpr float kBulletMass = 0.05f; // a grain of dust against castle parts of mass 1
constexpr V3 kMuzzle{0, 1.5f, 0};
constexpr float kCastleBox = 0.8f;

inline std::vector<V3> CastleBoxes() {
    std::vector<V3> out;
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                out.push_back({-2.0f + static_cast<float>(x) * kCastleBox * 1.02f,
                               kCastleBox * (0.5f + static_cast<float>(y)),
                               20.0f + static_cast<float>(z) * kCastleBox * 1.02f});
    return out;
}
inline std::vector<BoxDef> CannonGround() {
    return {{{0, -0.25f, 20}, {100, 0.5f, 100}}};
}
// The launch velocity of shot n: towards a point on the castle's face, allowing for the drop.
inline V3 BulletVelocity(int shot) {
    Lcg r(0x51ed270bu ^ static_cast<uint32_t>(shot * 104729));
    V3 target{r.Range(-2.2f, 2.2f), r.Range(0.3f, 3.0f), 19.6f};
    float dz = target.z - kMuzzle.z;
    float t = dz / kBulletSpeed;
    return {(target.x - kMuzzle.x) / t, (target.y - kMuzzle.y - 0.5f * kGravity.y * t * t) / t, kBulletSpeed};
}
inline bool ShotAt(int step, int& shot) {
    if (step < kFirstShotStep || (step - kFirstShotStep) % kStepsPerShot) return false;
    shot = (step - kFirstShotStep) / kStepsPerShot;
    return shot < kBullets;
}

// [SECTION] Counting
// With PHYSICS_BENCH_PROFILE set, steps are collected but not dumped one by one: one profile of
// all steps, for callgrind_annotate.
inline bool DumpEachStep() {
    static const bool dump = std::getenv("PHYSICS_BENCH_PROFILE") == nullptr;
    return dump;
}

// Runs `step` with callgrind collecting, then writes the step's own dump.
template <class F> void MeasuredStep(int index, F&& step) {
    CALLGRIND_TOGGLE_COLLECT;
    step();
    CALLGRIND_TOGGLE_COLLECT;
    if (!DumpEachStep()) return;
    char label[32];
    std::snprintf(label, sizeof label, "step %d", index);
    CALLGRIND_DUMP_STATS_AT(label);
}

} // namespace physics_bench
