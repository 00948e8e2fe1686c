// Particles run headless: the counts and lifetimes game code and tests see do not need a GPU.
#include "engine/core/Context.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Steps particle systems through whole context frames at 60 per second and checks counts, states
// and positions. Make switches off continuous emission and fixes the lifetime, so a test sees only
// the particles it asks for; Run turns seconds into frames. Settings are changed after the
// component is added, and systems that must not emit on their own are stopped first, since they
// start playing on Awake. Emit, Clear and a clearing Stop act at once, while bursts and rates need
// frames to pass.
constexpr float kFrame = 1.0f / 60.0f;

struct ParticleFixture : ::testing::Test {
    ParticleSystem& Make(const char* name = "Fx", Transform* parent = nullptr) {
        Object& o = ctx.GetWorld().CreateObject(name, parent);
        ParticleSystem& p = o.AddComponent<ParticleSystem>();
        p.rateOverTime = 0.0f;
        p.lifetimeMin = p.lifetimeMax = 0.5f;
        return p;
    }
    void Run(float seconds) {
        // Rounds, because a float quotient just under a whole number would lose a frame when cut
        // off: 0.2 s must give 12 frames, not 11.
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            ctx.Frame(kFrame);
    }
    Context ctx;
};

TEST_F(ParticleFixture, BurstEmitsItsCountOnTheFirstFrame) {
    ParticleSystem& p = Make();
    p.bursts = {{0.0f, 30}};
    ctx.Frame(kFrame);
    EXPECT_EQ(p.ParticleCount(), 30);
    // Thirteen frames in total, about 0.22 s, which is short of the 0.5 s lifetime. An unchanged
    // count therefore means no refire rather than deaths hidden by new particles.
    Run(0.2f);
    EXPECT_EQ(p.ParticleCount(), 30) << "a one-cycle burst fires once";
}

TEST_F(ParticleFixture, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& p = Make();
    p.duration = 0.3f; // the cycle ends before the particles do
    p.bursts = {{0.0f, 12}};
    p.lifetimeMin = p.lifetimeMax = 0.5f;
    ctx.Frame(kFrame);
    // With the first frame this makes 25 frames, about 0.42 s: past the 0.3 s cycle but before the
    // particles die at 0.5 s. The later 9 frames bring it to about 0.57 s.
    Run(0.4f);
    EXPECT_EQ(p.ParticleCount(), 12);
    EXPECT_TRUE(p.IsAlive());
    Run(0.15f);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsAlive()) << "a finished non-looping system is no longer alive";
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleFixture, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem& p = Make();
    p.looping = true;
    p.duration = 0.25f; // several cycles: the carry must survive the wrap
    p.rateOverTime = 60.0f;
    p.lifetimeMin = p.lifetimeMax = 5.0f;
    // At 60 per second one particle is due per frame, and a 0.25 s cycle wraps every 15 frames.
    // The 5 s lifetime keeps deaths out of the count.
    Run(1.0f);
    EXPECT_NEAR(p.ParticleCount(), 60, 1);
}

TEST_F(ParticleFixture, StopEndsEmissionAndLeavesLiveParticlesToFinish) {
    ParticleSystem& p = Make();
    p.looping = true;
    p.rateOverTime = 100.0f;
    p.lifetimeMin = p.lifetimeMax = 0.3f;
    // Longer than the 0.3 s lifetime, so births and deaths balance at about 100 * 0.3 = 30
    // particles.
    Run(0.5f);
    int before = p.ParticleCount();
    EXPECT_GT(before, 20);
    p.Stop();
    EXPECT_FALSE(p.IsEmitting());
    ctx.Frame(kFrame);
    EXPECT_LE(p.ParticleCount(), before) << "no new particles after Stop";
    EXPECT_GT(p.ParticleCount(), 0) << "live ones keep flying";
    // 21 frames, 0.35 s, outlast the youngest particle's 0.3 s.
    Run(0.35f);
    EXPECT_EQ(p.ParticleCount(), 0);
    p.Play();
    Run(0.1f);
    EXPECT_GT(p.ParticleCount(), 0) << "Play starts it again";
    // The first argument includes child systems, the second clears live particles. The count is
    // read without running a frame.
    p.Stop(true, true);
    EXPECT_EQ(p.ParticleCount(), 0) << "Stop with clear removes them at once";
}

TEST_F(ParticleFixture, PlayAndStopReachChildSystems) {
    ParticleSystem& parent = Make("Confetti");
    // The link is the transform hierarchy: the child is found through its parent transform, with
    // no registration between the systems.
    ParticleSystem& child = Make("Sparks", &parent.GetTransform());
    // Both started on Awake (playOnAwake): stopping the parent must stop the child too.
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    for (ParticleSystem* s : {&parent, &child}) {
        s->looping = true;
        s->rateOverTime = 50.0f;
    }
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    Run(0.2f);
    EXPECT_GT(child.ParticleCount(), 0);
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
    // The child still has live particles from the 0.2 s run, so IsPlaying reports the play state
    // and not whether particles remain.
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying()) << "withChildren=false leaves the child alone";
}

TEST_F(ParticleFixture, LoopingBurstsFireEveryCycleAndRepeatWithinOne) {
    ParticleSystem& p = Make();
    p.looping = true;
    p.duration = 0.5f;
    p.lifetimeMin = p.lifetimeMax = 10.0f;
    p.bursts = {{0.1f, 5, 3, 0.1f}}; // at 0.1, 0.2 and 0.3 of each cycle
    Run(0.45f);
    EXPECT_EQ(p.ParticleCount(), 15);
    // Now at 57 frames, 0.95 s. The second cycle began at 0.5 s and fired at 0.6, 0.7 and 0.8,
    // adding 3 * 5 to the first 15; the 10 s lifetime keeps them all.
    Run(0.5f);
    EXPECT_EQ(p.ParticleCount(), 30);
}

TEST_F(ParticleFixture, MaxParticlesCapsEmissionAndStartDelayHoldsIt) {
    ParticleSystem& p = Make();
    p.maxParticles = 8;
    p.Emit(20);
    EXPECT_EQ(p.ParticleCount(), 8);
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0);

    ParticleSystem& late = Make("Late");
    // The system is already playing from Awake, so it is stopped before the delay and burst are
    // set, and Play starts it afresh with them.
    late.Stop();
    late.startDelay = 0.3f;
    late.bursts = {{0.0f, 4}};
    late.Play();
    // 15 frames, 0.25 s, stay inside the 0.3 s delay. Six more reach 0.35 s, and the burst at time
    // 0 fires because its time counts from the end of the delay.
    Run(0.25f);
    EXPECT_EQ(late.ParticleCount(), 0);
    Run(0.1f);
    EXPECT_EQ(late.ParticleCount(), 4);
}

TEST_F(ParticleFixture, GravityPullsDownAndLocalSpaceFollowsTheEmitter) {
    ParticleSystem& world = Make("World");
    world.Stop();
    world.speedMin = world.speedMax = 0.0f;
    world.gravity = 1.0f;
    world.lifetimeMin = world.lifetimeMax = 5.0f;
    world.shape = ParticleShape::Box;
    world.boxSize = {0, 0, 0};
    // Emit works on a stopped system, and its particle still moves in later frames. Zero speed and
    // a zero-size box start it at rest on the emitter.
    world.Emit(1);
    Run(1.0f);
    // Semi-implicit Euler: within a few percent of g t^2 / 2.
    EXPECT_NEAR(world.GetParticle(0).position.y, -0.5f * 9.81f, 0.15f);

    ParticleSystem& local = Make("Local");
    local.Stop();
    local.space = ParticleSpace::Local;
    local.speedMin = local.speedMax = 0.0f;
    local.shape = ParticleShape::Box;
    local.boxSize = {0, 0, 0};
    local.lifetimeMin = local.lifetimeMax = 5.0f;
    local.Emit(1);
    // Moved after the emission, so a position stored in world space would no longer match the
    // emitter.
    local.GetTransform().SetPosition({10, 0, 0});
    Run(0.1f);
    EXPECT_EQ(local.GetParticle(0).position, Vec3::Zero())
        << "local particles are stored relative to the emitter";
}

struct CurveCase {
    float t;
    float size;
    Color color;
};

TEST_F(ParticleFixture, OverLifeCurvesInterpolateBetweenKeys) {
    ParticleSystem& p = Make();
    // Keys are time and value, linear in between. At 0.6, halfway from 0.2 to 1.0, the size is
    // halfway from 1.0 to 0.5, which is 0.75. Past the last key, as at 1.5, its value holds.
    p.sizeOverLife = {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.5f}};
    p.colorOverLife = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    const CurveCase cases[] = {
        {0.0f, 0.0f, {1, 1, 1, 1}},          {0.1f, 0.5f, {1, 0.9f, 0.9f, 0.9f}},
        {0.2f, 1.0f, {1, 0.8f, 0.8f, 0.8f}}, {0.6f, 0.75f, {1, 0.4f, 0.4f, 0.4f}},
        {1.0f, 0.5f, {1, 0, 0, 0}},          {1.5f, 0.5f, {1, 0, 0, 0}},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(p.SizeAt(c.t), c.size, 1e-5f) << "t=" << c.t;
        Color got = p.ColorAt(c.t);
        EXPECT_NEAR(got.g, c.color.g, 1e-5f) << "t=" << c.t;
        EXPECT_NEAR(got.a, c.color.a, 1e-5f) << "t=" << c.t;
    }
    // Without keys the curves are neutral: size factor 1 and white.
    ParticleSystem& flat = Make("Flat");
    EXPECT_FLOAT_EQ(flat.SizeAt(0.7f), 1.0f);
    EXPECT_EQ(flat.ColorAt(0.7f), Color::White());
}

TEST_F(ParticleFixture, ShapesEmitWhereTheySay) {
    ParticleSystem& p = Make();
    p.Stop();
    p.lifetimeMin = p.lifetimeMax = 5.0f;
    p.speedMin = p.speedMax = 1.0f;
    p.shape = ParticleShape::Cone;
    p.radius = 0.0f;
    p.coneAngle = 20.0f;
    p.Emit(100);
    for (int i = 0; i < p.ParticleCount(); ++i) {
        Vec3 v = p.GetParticle(i).velocity;
        // Speed is exactly 1, so velocity.y is the cosine of the angle to +Y; within 20 degrees it
        // is at least 0.94.
        EXPECT_GE(v.y, std::cos(20.0f * kDeg2Rad) - 1e-4f) << "inside the cone around +Y";
    }
    p.Clear();
    p.shape = ParticleShape::Sphere;
    p.radius = 2.0f;
    // Positions are read before any frame runs, so the speed of 1 has not yet carried a particle
    // beyond the radius.
    p.Emit(100);
    for (int i = 0; i < p.ParticleCount(); ++i)
        EXPECT_LE(p.GetParticle(i).position.Length(), 2.0f + 1e-4f);
}

} // namespace
} // namespace eng
