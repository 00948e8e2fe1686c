/*
 * Drives the 3D simulation held by BulletWorld and reports triggers and collisions to components
 * once a step is over. PhysicsStep moves data into the backend, steps it, writes results back,
 * gathers the events and ends in Deliver, which calls the hooks. Getters answer from settings_,
 * and the setters update it together with the backend. 2D colliders stay out of the backend: they
 * sit in colliders2D_, which OverlapPoint2D searches in the order they were added.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace eng {

// settings_ is declared before backend_ and so is initialised first; the backend must be given the
// member, as the parameter has already been moved from.
PhysicsWorld::PhysicsWorld(Context& ctx, PhysicsSettings settings)
    : ctx_(ctx), settings_(std::move(settings)),
      backend_(std::make_unique<BulletWorld>(settings_, ctx.GetLog())) {
    // clear() keeps this capacity, so the list allocates again only if a step yields more than 256
    // events.
    events_.reserve(256);
    // Components enabled before the subsystem existed join now, bodies first so that their
    // colliders find them.
    World& world = ctx_.GetWorld();
    for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>())
        if (rb->IsActiveAndEnabled()) {
            // OnEnable found no PhysicsWorld for these bodies. Without the link set here, their
            // OnDisable would skip RemoveRigidbody.
            rb->world_ = this;
            backend_->AddRigidbody(*rb);
        }
    for (Collider* c : world.FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled()) {
            c->world_ = this;
            backend_->AddCollider(*c);
        }
    for (Collider2D* c : world.FindObjectsOfType<Collider2D>())
        if (c->IsActiveAndEnabled()) {
            c->world_ = this;
            colliders2D_.push_back(c);
        }
}

PhysicsWorld::~PhysicsWorld() {
    // A 2D collider that outlives this world would otherwise keep a dangling pointer to it.
    for (Collider2D* c : colliders2D_)
        c->world_ = nullptr;
}

void PhysicsWorld::SetGravity(Vec3 g) {
    settings_.gravity = g;
    backend_->SetGravity(g);
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    // The same range Parse accepts: 0 becomes 1 and 300 becomes 255. The backend gets the clamped
    // value, so both sides agree.
    settings_.solverIterations = std::clamp(iterations, 1, 255);
    backend_->SetSolverIterations(settings_.solverIterations);
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    // Skips sending the masks again when nothing changes. Invalid layers read as not colliding, so
    // switching them off ends here, and switching them on leaves the matrix as it was.
    if (settings_.LayersCollide(layerA, layerB) == collide) return;
    settings_.SetLayersCollide(layerA, layerB, collide);
    backend_->SetLayerMasks(settings_);
}

// [SECTION] Stepping

void PhysicsWorld::PhysicsStep(float stepSeconds) {
    // The order matters: Sync feeds pending changes to the step, and WriteBack runs before Deliver
    // so that hooks see the poses after the step.
    backend_->BeginStepPoses();
    backend_->Sync(true, stepSeconds);
    backend_->Step(stepSeconds);
    backend_->WriteBack();
    backend_->RecordStepPoses();
    events_.clear();
    backend_->CollectEvents(events_);
    // Counted before delivery, so a hook that reads StepCount() gets the number of the step it is
    // hearing about.
    ++steps_;
    Deliver();
}

void PhysicsWorld::AfterUpdates() {
    backend_->PublishDrawnPoses(ctx_.GetTime().FixedStepFraction());
}

void PhysicsWorld::SyncTransforms() {
    // No step follows, hence the false flag and the zero step length, in contrast to the call in
    // PhysicsStep.
    backend_->Sync(false, 0.0f);
}

namespace {

// An event is stored once, from side A's view, and is mirrored here for side B. With velocityA (5,
// 0, 0) and velocityB (2, 0, 0), A is told (3, 0, 0) and B (-3, 0, 0); impulse and normals flip
// the same way.
void Notify(Component& target, const PhysicsEvent& e, bool sideA, Collider& other, Rigidbody* otherBody) {
    switch (e.kind) {
    case PhysicsEvent::Kind::TriggerEnter:
        target.OnTriggerEnter(other);
        break;
    case PhysicsEvent::Kind::TriggerStay:
        target.OnTriggerStay(other);
        break;
    case PhysicsEvent::Kind::TriggerExit:
        target.OnTriggerExit(other);
        break;
    case PhysicsEvent::Kind::CollisionEnter: {
        Collision col;
        col.collider = &other;
        col.rigidbody = otherBody;
        float sign = sideA ? 1.0f : -1.0f;
        col.relativeVelocity = (e.velocityA - e.velocityB) * sign;
        col.impulse = e.impulseOnA * sign;
        col.contactCount = e.contactCount;
        // Collision has room for four contacts, so contactCount must not exceed 4. Point and
        // separation are the same from both sides; only the normal turns round.
        for (int i = 0; i < e.contactCount; ++i) {
            ContactPoint p = e.contacts[static_cast<size_t>(i)];
            p.normal = p.normal * sign;
            col.contacts[static_cast<size_t>(i)] = p;
        }
        target.OnCollisionEnter(col);
        break;
    }
    }
}

Component::Report ReportOf(PhysicsEvent::Kind kind) {
    switch (kind) {
    case PhysicsEvent::Kind::TriggerEnter:
        return Component::kTriggerEnter;
    case PhysicsEvent::Kind::TriggerStay:
        return Component::kTriggerStay;
    case PhysicsEvent::Kind::TriggerExit:
        return Component::kTriggerExit;
    case PhysicsEvent::Kind::CollisionEnter:
        break;
    }
    return Component::kCollisionEnter;
}

// Most reports are about objects where no component listens (a ball resting on the track, a ball
// inside a volume that only cares about entering); those cost one look at the component list.
bool AnyMayHear(const Object& o, Component::Report report) {
    for (const auto& c : o.Components())
        if (c->MayHear(report)) return true;
    return false;
}

} // namespace

void PhysicsWorld::Deliver() {
    World& world = ctx_.GetWorld();
    // One pointer's worth of capture, so that std::function keeps it inline: delivery allocates
    // nothing.
    struct Call {
        const PhysicsEvent* event;
        Collider* other;
        Rigidbody* otherBody;
        // Tested before each hook call, because an earlier hook may have destroyed the collider
        // that the plain pointer refers to.
        Ref<Collider> otherRef;
        Component::Report report;
        bool sideA;
    } call;
    // The hook reads call through this pointer, so one hook serves all reports while the loop
    // refills the struct for each side.
    const Call* callPtr = &call;
    auto hook = [callPtr](Component& c) {
        if (callPtr->otherRef && c.MayHear(callPtr->report))
            Notify(c, *callPtr->event, callPtr->sideA, *callPtr->other, callPtr->otherBody);
    };
    // The hooks may destroy, disable and move anything, so every report is checked again before
    // each side gets it.
    for (size_t i = 0; i < events_.size(); ++i) {
        const PhysicsEvent& e = events_[i];
        const Component::Report report = ReportOf(e.kind);
        for (int side = 0; side < 2; ++side) {
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            // Checked anew for the second side, since the first side's hooks have run by then. It
            // breaks rather than continues because a pair with one collider gone has nothing left
            // to report to either side.
            if (!a || !b || !backend_->IsCurrent(*a, e.idA) || !backend_->IsCurrent(*b, e.idB)) break;
            Collider& self = side == 0 ? *a : *b;
            Rigidbody* selfBody = backend_->BodyOf(self);
            // Set only when the body sits on a different object, such as a parent of the
            // collider's object. When both share one object this stays null, so its components are
            // not told twice.
            Object* bodyObject =
                selfBody && &selfBody->GetObject() != &self.GetObject() ? &selfBody->GetObject() : nullptr;
            const bool selfHears = AnyMayHear(self.GetObject(), report);
            // Only this side has no listener; the other one may, so the loop goes on.
            if (!selfHears && !(bodyObject && AnyMayHear(*bodyObject, report))) continue;
            call.event = &e;
            call.other = side == 0 ? b : a;
            call.otherRef = side == 0 ? e.b : e.a;
            call.report = report;
            call.sideA = side == 0;
            // Looked up once per report side from the simulation's own records; only collision
            // reports name the other side's body.
            call.otherBody =
                e.kind == PhysicsEvent::Kind::CollisionEnter ? backend_->BodyOf(*call.other) : nullptr;
            // Taken before the first round of hooks, which may destroy the body's object; after
            // that the object is reached only through this reference.
            Ref<Object> bodyRef = bodyObject ? Ref<Object>(bodyObject) : Ref<Object>();
            if (selfHears) world.ForEachActiveComponent(self.GetObject(), hook);
            // The self side's hooks may have given the body's object a listener.
            if (Object* o = bodyRef.Get(); o && call.otherRef && AnyMayHear(*o, report))
                world.ForEachActiveComponent(*o, hook);
        }
    }
}

// [SECTION] Queries

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Lets the ray see transforms moved since the last step.
    backend_->Sync(false, 0.0f);
    return backend_->Raycast(origin, direction, maxDistance, layerMask,
                             triggers == QueryTriggerInteraction::Collide, hit);
}

Collider2D* PhysicsWorld::OverlapPoint2D(Vec2 worldPoint, uint32_t layerMask) const {
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    for (Collider2D* c : colliders2D_) {
        // Bit n admits layer n, so a mask of 0x21 lets through layers 0 and 5.
        if (!((layerMask >> c->GetObject().Layer()) & 1u) || !c->OverlapPoint(worldPoint)) continue;
        // The lowest z wins. With hits at z 2, 0 and 0 in list order, the second replaces the
        // first and the third takes the tie.
        float z = c->GetTransform().Position().z;
        // Later entries were enabled more recently and win ties.
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

int PhysicsWorld::BodyCount() const {
    return backend_->BodyCount();
}
int PhysicsWorld::BoxShapesBuilt() const {
    return static_cast<int>(backend_->BoxShapesBuilt());
}

int PhysicsWorld::BoxShapesKept() const {
    return static_cast<int>(backend_->BoxShapesKept());
}
int PhysicsWorld::SimulatedObjectCount() const {
    return backend_->ObjectCount();
}

// [SECTION] Registration

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    backend_->AddRigidbody(rb);
}
void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    backend_->RemoveRigidbody(rb);
}
void PhysicsWorld::AddCollider(Collider& c) {
    backend_->AddCollider(c);
}
void PhysicsWorld::RemoveCollider(Collider& c) {
    backend_->RemoveCollider(c);
}

void PhysicsWorld::AddCollider2D(Collider2D& c) {
    // Keeps a collider listed once, at the place of its first add, which is what decides ties in
    // OverlapPoint2D.
    if (std::find(colliders2D_.begin(), colliders2D_.end(), &c) == colliders2D_.end())
        colliders2D_.push_back(&c);
}

void PhysicsWorld::RemoveCollider2D(Collider2D& c) {
    // Keeps the order of the remaining colliders, and does nothing if this one is not listed.
    colliders2D_.erase(std::remove(colliders2D_.begin(), colliders2D_.end(), &c), colliders2D_.end());
}

} // namespace eng
