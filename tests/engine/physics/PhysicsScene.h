// A small fixture for physics tests: a fresh context with the game's physics settings, builders
// for boxes and balls, a component that records every report it receives, and stepping by
// whole physics steps through ordinary frames.
#pragma once

#include "engine/core/Context.h"
#include "engine/physics/Physics.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace eng::test {

using namespace eng;

inline std::string SourceDir() {
    if (const char* dir = std::getenv("PR_SOURCE_DIR")) return dir;
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/"));
}

inline PhysicsSettings GameSettings() {
    return PhysicsSettings::LoadFile(SourceDir() + "/content/settings/physics.json");
}

enum class Kind { Static, Dynamic, Kinematic };

// Everything one object was told, in order: "enter Ball", "stay Ball", "exit Ball", "hit Ground".
class ReportLog : public Component {
  public:
    std::vector<std::string> lines;
    std::vector<std::string>* outlives = nullptr; // also written here, for logs of objects that die
    Collision lastCollision;
    std::function<void(Collider&)> onEnter;

    void Add(std::string line) {
        if (outlives) outlives->push_back(line);
        lines.push_back(std::move(line));
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines)
            n += l == line;
        return n;
    }
    void OnTriggerEnter(Collider& other) override {
        Add("enter " + other.GetObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Add("stay " + other.GetObject().Name()); }
    void OnTriggerExit(Collider& other) override { Add("exit " + other.GetObject().Name()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("hit " + c.collider->GetObject().Name());
        lastCollision = c;
    }
};

// Moves a kinematic body by MovePosition every physics step, as the game's plate and baskets do.
class Mover : public Component {
  public:
    Vec3 velocity;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(GetTransform().Position() + velocity * Ctx().GetTime().FixedDeltaTime());
    }
};

struct PhysicsScene {
    Context ctx;
    PhysicsWorld& physics;

    explicit PhysicsScene(PhysicsSettings settings = GameSettings())
        : physics(ctx.Add<PhysicsWorld>(ctx, std::move(settings))) {}

    World& world() { return ctx.GetWorld(); }

    Object& Box(const std::string& name, Vec3 pos, Vec3 size, Kind kind = Kind::Static) {
        Object& o = world().CreateObject(name);
        o.GetTransform().SetPosition(pos);
        o.AddComponent<BoxCollider>().SetSize(size);
        AddBody(o, kind);
        return o;
    }
    Object& Ball(const std::string& name, Vec3 pos, float radius, Kind kind = Kind::Dynamic) {
        Object& o = world().CreateObject(name);
        o.GetTransform().SetPosition(pos);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        AddBody(o, kind);
        return o;
    }
    static void AddBody(Object& o, Kind kind) {
        if (kind == Kind::Static) return;
        o.AddComponent<Rigidbody>().SetKinematic(kind == Kind::Kinematic);
    }

    // Plays 1/60 s frames until `n` more physics steps have run.
    void Steps(int n) {
        const int target = physics.StepCount() + n;
        while (physics.StepCount() < target)
            ctx.Frame(1.0f / 60.0f);
    }
};

} // namespace eng::test
