// The benchmark scenes through our physics module, driven by the real frame loop: one
// ctx.Frame(0.02) per step, game logic in FixedUpdate hooks as the game has it. Only the physics
// subsystem's step is counted (sync, Bullet's step, write-back, reports and their delivery): two
// small subsystems switch callgrind's collection on just before it and off just after it.
// See physics_bench_scenes.h for the scenes and how to count.
#include "physics_bench_scenes.h"

#include "engine/core/Context.h"
#include "engine/physics/Physics.h"

#include <cstdio>
#include <memory>

using namespace eng;
using namespace physics_bench;

namespace {

Vec3 ToVec(V3 v) {
    return {v.x, v.y, v.z};
}

// Both toggles run the same macro, which flips the current state instead of setting it. The pair
// therefore counts the physics step only if collection is off when the run starts and CollectOn
// runs first; starting with it on would count everything except physics.
struct CollectOn : Subsystem {
    void PhysicsStep(float) override { CALLGRIND_TOGGLE_COLLECT; }
};
struct CollectOff : Subsystem {
    int steps = 0;
    void PhysicsStep(float) override {
        CALLGRIND_TOGGLE_COLLECT;
        if (!DumpEachStep()) return;
        char label[32];
        // Reached only after the toggle has switched collection off, so formatting the label stays
        // out of the counts. Dumps are labelled from "step 0".
        std::snprintf(label, sizeof label, "step %d", steps++);
        CALLGRIND_DUMP_STATS_AT(label);
    }
};

// [SECTION] Game-side components of the scenes
class Counter : public Component {
  public:
    // A net figure, since an exit takes back an enter: a ball that enters, leaves and enters again
    // counts 1, so the end value is what is still inside. hits only grows.
    int enters = 0;
    int hits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { --enters; }
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

class PushDriver : public Component {
  public:
    Rigidbody* plate = nullptr;
    Rigidbody* baskets[2] = {};
    int step = 0;
    void FixedUpdate() override {
        // BuildPush has already placed the bodies at step 0, so the count goes up first and the
        // first call asks for the pose of step 1.
        ++step;
        plate->MovePosition(ToVec(PlatePosition(step)));
        for (int b = 0; b < 2; ++b)
            baskets[b]->MovePosition(ToVec(BasketPosition(b, step)));
    }
};

struct BenchScene {
    Options options;
    Context ctx;
    PhysicsWorld* physics = nullptr;
    // Non-kinematic bodies in creation order. The raw pointers rely on no scene destroying an
    // object before main reads the results.
    std::vector<Object*> dynamic;
    std::vector<Vec3> castleStart;
    explicit BenchScene(const Options& o) : options(o) {
        ctx.GetLog().SetOutputEnabled(false);
        PhysicsSettings s;
        s.gravity = ToVec(kGravity);
        s.solverIterations = o.iterations;
        // Registration order matters: the physics world has to sit between the two toggles for its
        // step to be the counted part.
        ctx.Add<CollectOn>();
        physics = &ctx.Add<PhysicsWorld>(ctx, s);
        ctx.Add<CollectOff>();
    }
    // With a parent, d.center is an offset from it. No Rigidbody is added here, so a box moves
    // only if its parent does, as the basket parts do.
    Object& StaticBox(const BoxDef& d, Transform* parent = nullptr) {
        Object& o = ctx.GetWorld().CreateObject("Box", parent);
        o.GetTransform().SetLocalPosition(ToVec(d.center));
        o.AddComponent<BoxCollider>().SetSize(ToVec(d.size));
        return o;
    }
    Rigidbody& Body(Object& o, bool kinematic) {
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetKinematic(kinematic);
        rb.SetSleepThresholds(options.sleepLinear, options.sleepAngular);
        // Kinematic plates and baskets are left out, so the checksum and the sleeping count cover
        // simulated bodies only.
        if (!kinematic) dynamic.push_back(&o);
        return rb;
    }
};

// [SECTION] Scenes
void BuildPush(BenchScene& s) {
    for (const BoxDef& d : PushTrack())
        s.StaticBox(d);
    for (int i = 0; i < kPushBalls; ++i) {
        Object& ball = s.ctx.GetWorld().CreateObject("Ball");
        ball.SetTag("Sphere");
        ball.GetTransform().SetPosition(ToVec(PushBall(i)));
        ball.AddComponent<SphereCollider>().SetRadius(kPushBallRadius);
        s.Body(ball, false);
    }
    Object& plate = s.ctx.GetWorld().CreateObject("Plate");
    plate.GetTransform().SetPosition(ToVec(PlatePosition(0)));
    plate.AddComponent<BoxCollider>().SetSize(ToVec(kPlateSize));
    auto& driver = plate.AddComponent<PushDriver>();
    // The driver uses its three pointers unchecked, so all of them must be set before the first
    // frame runs FixedUpdate.
    driver.plate = &s.Body(plate, true);
    for (int b = 0; b < 2; ++b) {
        Object& basket = s.ctx.GetWorld().CreateObject("Basket");
        basket.GetTransform().SetPosition(ToVec(BasketPosition(b, 0)));
        for (const BoxDef& d : BasketParts())
            s.StaticBox(d, &basket.GetTransform());
        Object& volume = s.StaticBox(kBasketVolume, &basket.GetTransform());
        // As a trigger the volume reports the balls inside without holding them; its Counter
        // supplies in_baskets.
        volume.GetComponent<BoxCollider>()->SetTrigger(true);
        volume.AddComponent<Counter>();
        driver.baskets[b] = &s.Body(basket, true);
    }
}

class GrainSpout : public Component {
  public:
    BenchScene* scene = nullptr;
    MeshPtr grainMesh;
    int spawned = 0;
    void FixedUpdate() override {
        // spawned carries over between calls and is both the total and the index given to
        // GrainSpawn. With 10 grains at 4 a step, the calls would create 4, 4, 2 and then none.
        for (int k = 0; k < kGrainsPerStep && spawned < kGrains; ++k, ++spawned) {
            Spawn sp = GrainSpawn(spawned);
            Object& g = scene->ctx.GetWorld().CreateObject("Dust");
            g.SetTag("Dust");
            g.SetLayer(9);
            g.GetTransform().SetPosition(ToVec(sp.position));
            if (scene->options.grain == GrainShape::Sphere) {
                g.AddComponent<SphereCollider>().SetRadius(kGrainRadius);
            } else {
                auto& m = g.AddComponent<MeshCollider>();
                m.SetConvex(true);
                m.SetMesh(grainMesh);
            }
            auto& rb = scene->Body(g, false);
            rb.SetDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
            rb.SetRollingFriction(scene->options.rolling);
            rb.SetVelocity(ToVec(sp.velocity));
        }
    }
};

void BuildGrains(BenchScene& s) {
    for (const BoxDef& d : Bowls())
        s.StaticBox(d);
    // One mesh is shared by every grain, and only its positions are filled. It is built for sphere
    // grains too, which ignore it.
    auto mesh = std::make_shared<Mesh>();
    for (V3 p : GrainMeshPoints())
        mesh->positions.push_back(ToVec(p));
    Object& spout = s.ctx.GetWorld().CreateObject("Spout");
    auto& c = spout.AddComponent<GrainSpout>();
    c.scene = &s;
    c.grainMesh = mesh;
}

class Cannon : public Component {
  public:
    BenchScene* scene = nullptr;
    int step = 0;
    void FixedUpdate() override {
        int shot = 0;
        // The step is passed before it is incremented, so the first call asks about step 0, unlike
        // PushDriver. shot is filled in by ShotAt and selects the velocity below.
        if (ShotAt(step++, shot)) {
            Object& g = scene->ctx.GetWorld().CreateObject("Dust");
            g.SetTag("Dust");
            g.GetTransform().SetPosition(ToVec(kMuzzle));
            g.AddComponent<SphereCollider>().SetRadius(kBulletRadius);
            auto& rb = scene->Body(g, false);
            rb.SetMass(kBulletMass);
            rb.SetDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
            rb.SetVelocity(ToVec(BulletVelocity(shot)));
        }
    }
};

void BuildCannon(BenchScene& s) {
    for (const BoxDef& d : CannonGround())
        s.StaticBox(d);
    for (V3 p : CastleBoxes()) {
        Object& part = s.ctx.GetWorld().CreateObject("CastlePart");
        part.SetTag("CastlePart");
        part.GetTransform().SetPosition(ToVec(p));
        part.AddComponent<BoxCollider>().SetSize({kCastleBox, kCastleBox, kCastleBox});
        part.AddComponent<Counter>();
        s.Body(part, false);
        // Pushed right after Body appends the same part to dynamic, so both lists share indices.
        // Adding another dynamic body before this loop would break the match.
        s.castleStart.push_back(ToVec(p));
    }
    Object& cannon = s.ctx.GetWorld().CreateObject("Cannon");
    cannon.AddComponent<Cannon>().scene = &s;
}

} // namespace

int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    BenchScene s(o);
    if (o.scene == physics_bench::Scene::Push)
        BuildPush(s);
    else if (o.scene == physics_bench::Scene::Grains)
        BuildGrains(s);
    else
        BuildCannon(s);
    // Loading the level builds the simulation objects; the steps then start from a built world.
    s.physics->SyncTransforms();
    // Grains and bullets are created during these frames, so dynamic keeps growing until the loop
    // ends.
    for (int i = 0; i < o.steps; ++i)
        s.ctx.Frame(kStep);

    // What a player would see, to compare with the Bullet-only program.
    double checksum = 0;
    int inBowls = 0, moved = 0, sleeping = 0;
    for (size_t i = 0; i < s.dynamic.size(); ++i) {
        Vec3 p = s.dynamic[i]->GetTransform().Position();
        checksum += p.x + p.y + p.z;
        inBowls += InABowl({p.x, p.y, p.z});
        sleeping += s.dynamic[i]->GetComponent<Rigidbody>()->IsSleeping();
        // Castle parts come first in dynamic: with 100 parts, index 100 would be the first bullet
        // and is skipped. In the other scenes castleStart is empty and moved stays 0.
        if (i < s.castleStart.size()) moved += Distance(p, s.castleStart[i]) > 0.5f;
    }
    int counted = 0, hits = 0;
    // Sums over all Counters: basket volumes in the push scene, castle parts in the cannon scene.
    // A hit is counted whatever was touched, so castle_hits is not limited to bullets.
    for (Counter* c : s.ctx.GetWorld().FindObjectsOfType<Counter>()) {
        counted += c->enters;
        hits += c->hits;
    }
    std::printf("ours scene=%d steps=%d bodies=%zu sleeping=%d in_baskets=%d in_bowls=%d castle_moved=%d "
                "castle_hits=%d checksum=%.3f\n",
                static_cast<int>(o.scene), o.steps, s.dynamic.size(), sleeping, counted, inBowls, moved, hits,
                checksum);
    return 0;
}
