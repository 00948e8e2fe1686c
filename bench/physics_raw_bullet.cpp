// The benchmark scenes on Bullet alone: what the game would cost without our module. It uses the
// same Bullet set-up our module makes (dynamic AABB tree, sequential-impulse solver, Bullet's exact
// sphere-box test, bounds of still objects not refreshed every step, the same shapes, margins,
// damping, sleep thresholds and continuous-detection settings), so the difference is our
// module's own work.
//
// The counted part of a step is what a Bullet-only game would have to do per step too: move the
// kinematic plate and baskets, create the grains or bullets of the step, step the world, copy the
// awake bodies' poses out for drawing, and scan the contact manifolds for the basket volumes and
// the castle's hits. See physics_bench_scenes.h for the scenes and how to count.
#include "physics_bench_scenes.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace physics_bench;

namespace {

// Builds one scene as a Bullet world, steps it under the instruction counter and prints a line of
// totals. Raw owns the world with its shapes and bodies; main fills it through Box, Static, Body
// and GrainShape, then runs a loop for the chosen scene. Inside MeasuredStep each loop does its
// own moves or spawns first and calls StepAndRead after them, and push and cannon then read the
// fresh contacts with CountTouching. The closing totals come from the dynamic list, whose order is
// creation order.
btVector3 Bt(V3 v) {
    return {v.x, v.y, v.z};
}

struct Raw {
    Options options;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four parts it points to, so it is built last of them and destroyed before
    // them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Non-owning view of the non-kinematic entries in bodies, in creation order. It is only
    // appended to, so an index keeps meaning the same body here and in poses.
    std::vector<btRigidBody*> dynamic;
    std::vector<btTransform> poses; // what the renderer would read
    std::unique_ptr<btConvexHullShape> grainHullTemplate;

    explicit Raw(const Options& o) : options(o) {
        // Bullet looks algorithms up by ordered shape pair; the swapped flag lets the box-sphere
        // entry use the same sphere-box test with its arguments exchanged.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        world.setForceUpdateAllAabbs(false);
        world.setGravity(Bt(kGravity));
        world.getSolverInfo().m_numIterations = o.iterations;
    }
    ~Raw() {
        // The world keeps raw pointers, so objects leave it while they are still alive; the owning
        // vectors free them after this body ends.
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& s : statics)
            world.removeCollisionObject(s.get());
    }

    btBoxShape* Box(V3 size) {
        btVector3 half = Bt(size) * 0.5f;
        auto box = std::make_unique<btBoxShape>(half);
        // The margin is a fifth of the thinnest half extent, capped at 0.04. A basket floor 0.2
        // thick has half extent 0.1 and gets 0.02; a castle box of 0.8 would get 0.08 and is
        // capped.
        box->setMargin(std::min(0.04f, 0.2f * std::min(half.x(), std::min(half.y(), half.z()))));
        box->initializePolyhedralFeatures();
        btBoxShape* p = box.get();
        shapes.push_back(std::move(box));
        return p;
    }
    btCollisionObject& Static(btCollisionShape* shape, const btTransform& pose, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(pose);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // A trigger's mask accepts the default group alone, so it pairs with dynamic bodies but
        // not with the baskets, which sit in the static group. Solid statics accept all groups
        // except their own, which avoids static-static pairs.
        if (trigger)
            world.addCollisionObject(o.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::DefaultFilter);
        else
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Bullet skips a pair when neither side is active. An active trigger therefore still
        // reports balls that have fallen asleep inside it, while solid statics can sleep.
        o->setActivationState(trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
        btCollisionObject& ref = *o;
        statics.push_back(std::move(o));
        return ref;
    }
    btRigidBody& Body(btCollisionShape* shape, const btTransform& pose, bool kinematic,
                      float ccdRadius = 0.0f, float bodyMass = 1.0f) {
        float mass = kinematic ? 0.0f : bodyMass;
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the change between this pose and the
        // world pose. Left at the identity, the first step would read the distance from the origin
        // as a huge speed.
        b->setInterpolationWorldTransform(pose);
        // Bullet scales angular velocity by (1 - damping)^dt, so this value gives a decay of
        // exp(-0.05 × dt); linear motion is undamped.
        b->setDamping(0.0f, 1.0f - std::exp(-0.05f));
        b->setSleepingThresholds(options.sleepLinear, options.sleepAngular);
        if (kinematic) {
            // Zero mass made the body static in the constructor, so that flag is swapped for the
            // kinematic one before the world files the body.
            b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
            world.addRigidBody(b.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            // A kinematic body that fell asleep would stop waking and pushing what it touches.
            b->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            if (ccdRadius > 0.0f) {
                // Sweeping starts once a step's motion exceeds the radius. A bullet covers about
                // 60 × 0.02 = 1.2 units per step against a threshold of 0.05, so it is swept, with
                // a sphere of 0.8 × 0.05 = 0.04.
                b->setCcdMotionThreshold(ccdRadius);
                b->setCcdSweptSphereRadius(0.8f * ccdRadius);
            }
            world.addRigidBody(b.get());
            dynamic.push_back(b.get());
        }
        btRigidBody& ref = *b;
        bodies.push_back(std::move(b));
        return ref;
    }
    // A new shape per grain, as our module makes one per collider; `inner` is what CCD sweeps.
    btCollisionShape* GrainShape(float& inner) {
        if (options.grain == GrainShape::Sphere) {
            shapes.push_back(std::make_unique<btSphereShape>(kGrainRadius));
            inner = kGrainRadius;
            return shapes.back().get();
        }
        auto hull = std::make_unique<btConvexHullShape>();
        btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
        for (V3 p : GrainMeshPoints()) {
            // Passing false puts off the bounds update, which recalcLocalAabb then does once for
            // all the points.
            hull->addPoint(Bt(p), false);
            lo.setMin(Bt(p));
            hi.setMax(Bt(p));
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        btVector3 ext = (hi - lo) * 0.5f;
        // The smallest half extent of the hull, floored so it stays positive. For the icosahedron
        // of radius 0.05 it is about 0.0425, so the margin below becomes about 0.0106.
        inner = std::max(1e-4f, std::min(ext.x(), std::min(ext.y(), ext.z())));
        hull->setMargin(std::min(0.04f, 0.25f * inner));
        hull->initializePolyhedralFeatures();
        shapes.push_back(std::move(hull));
        return shapes.back().get();
    }

    // The per-step work every scene shares after its own.
    void StepAndRead() {
        // Zero substeps makes Bullet advance by exactly the time given, one step per call, with no
        // accumulator to carry time over.
        world.stepSimulation(kStep, 0, kStep);
        poses.resize(dynamic.size());
        // A sleeping body keeps the pose copied while it was last awake.
        for (size_t i = 0; i < dynamic.size(); ++i)
            if (dynamic[i]->isActive()) poses[i] = dynamic[i]->getWorldTransform();
    }
    // Touching pairs that involve `a` (or either side when `a` is null) and satisfy `other`.
    template <class F> int CountTouching(F&& accept) {
        int n = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // A manifold can exist while the shapes merely have overlapping bounds, so an empty
            // one is not a touch. Which body comes first is not fixed, so the predicates passed in
            // test both sides.
            if (m->getNumContacts() > 0 && accept(m->getBody0(), m->getBody1())) ++n;
        }
        return n;
    }
};

btTransform At(V3 p) {
    return btTransform(btQuaternion::getIdentity(), Bt(p));
}

} // namespace

int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    Raw r(o);
    // The two totals differ: counted is overwritten each step and ends as the last step's value,
    // while hits adds up over the run.
    int counted = 0, hits = 0;
    std::vector<V3> castleStart;

    if (o.scene == physics_bench::Scene::Push) {
        for (const BoxDef& d : PushTrack())
            r.Static(r.Box(d.size), At(d.center), false);
        btSphereShape* ballShape = nullptr;
        for (int i = 0; i < kPushBalls; ++i) {
            r.shapes.push_back(std::make_unique<btSphereShape>(kPushBallRadius));
            ballShape = static_cast<btSphereShape*>(r.shapes.back().get());
            r.Body(ballShape, At(PushBall(i)), false);
        }
        btRigidBody& plate = r.Body(r.Box(kPlateSize), At(PlatePosition(0)), true);
        btRigidBody* baskets[2];
        btCollisionObject* volumes[2];
        for (int b = 0; b < 2; ++b) {
            auto compound = std::make_unique<btCompoundShape>(true, 4);
            for (const BoxDef& d : BasketParts())
                compound->addChildShape(At(d.center), r.Box(d.size));
            btCompoundShape* c = compound.get();
            r.shapes.push_back(std::move(compound));
            baskets[b] = &r.Body(c, At(BasketPosition(b, 0)), true);
            V3 bp = BasketPosition(b, 0);
            // The volume is a separate object because its no-response flag applies to a whole
            // object, and the basket itself must stay solid.
            volumes[b] =
                &r.Static(r.Box(kBasketVolume.size), At({bp.x, bp.y + kBasketVolume.center.y, bp.z}), true);
        }
        for (int step = 1; step <= o.steps; ++step) {
            MeasuredStep(step, [&] {
                // Poses are set before the step so Bullet can turn the change into a pushing
                // velocity: 8 units/s moves the plate 0.16 units forward per step.
                plate.setWorldTransform(At(PlatePosition(step)));
                for (int b = 0; b < 2; ++b) {
                    V3 bp = BasketPosition(b, step);
                    baskets[b]->setWorldTransform(At(bp));
                    volumes[b]->setWorldTransform(At({bp.x, bp.y + kBasketVolume.center.y, bp.z}));
                    r.world.updateSingleAabb(volumes[b]);
                }
                r.StepAndRead();
                counted = r.CountTouching([&](const btCollisionObject* a, const btCollisionObject* b) {
                    return a == volumes[0] || a == volumes[1] || b == volumes[0] || b == volumes[1];
                });
            });
        }
    } else if (o.scene == physics_bench::Scene::Grains) {
        for (const BoxDef& d : Bowls())
            r.Static(r.Box(d.size), At(d.center), false);
        int spawned = 0;
        for (int step = 1; step <= o.steps; ++step) {
            MeasuredStep(step, [&] {
                // Steps 1 to 100 create five grains each; from step 101 the second condition ends
                // the loop at once.
                for (int k = 0; k < kGrainsPerStep && spawned < kGrains; ++k, ++spawned) {
                    Spawn sp = GrainSpawn(spawned);
                    float inner = 0.0f;
                    btCollisionShape* shape = r.GrainShape(inner);
                    btRigidBody& g = r.Body(shape, At(sp.position), false, inner);
                    g.setRollingFriction(o.rolling);
                    g.setSpinningFriction(o.rolling);
                    g.setLinearVelocity(Bt(sp.velocity));
                }
                r.StepAndRead();
            });
        }
    } else {
        for (const BoxDef& d : CannonGround())
            r.Static(r.Box(d.size), At(d.center), false);
        btBoxShape* castleShape = nullptr;
        std::vector<btRigidBody*> parts;
        for (V3 p : CastleBoxes()) {
            castleShape = r.Box({kCastleBox, kCastleBox, kCastleBox});
            parts.push_back(&r.Body(castleShape, At(p), false));
            castleStart.push_back(p);
        }
        // Counts from 0, unlike the other scenes, so step 10 fires shot 0 and step 354 fires shot
        // 172, the last.
        for (int step = 0; step < o.steps; ++step) {
            MeasuredStep(step, [&] {
                int shot = 0;
                if (ShotAt(step, shot)) {
                    r.shapes.push_back(std::make_unique<btSphereShape>(kBulletRadius));
                    btRigidBody& b =
                        r.Body(r.shapes.back().get(), At(kMuzzle), false, kBulletRadius, kBulletMass);
                    b.setLinearVelocity(Bt(BulletVelocity(shot)));
                }
                r.StepAndRead();
                // Counts touching pairs per step, not separate impacts: a bullet resting on one
                // box for ten steps adds ten.
                hits += r.CountTouching([&](const btCollisionObject* a, const btCollisionObject* b) {
                    // A bullet (a sphere) against a castle part (a box body).
                    bool aBullet = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
                    bool bBullet = b->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
                    // Exactly one side must be a sphere, which drops bullet-bullet and box-box
                    // pairs; the static test drops bullets on the ground, which is a box too.
                    return aBullet != bBullet && !a->isStaticObject() && !b->isStaticObject();
                });
            });
        }
    }

    double checksum = 0;
    int inBowls = 0, moved = 0, sleeping = 0;
    for (size_t i = 0; i < r.dynamic.size(); ++i) {
        btVector3 p = r.dynamic[i]->getWorldTransform().getOrigin();
        checksum += p.x() + p.y() + p.z();
        inBowls += InABowl({p.x(), p.y(), p.z()});
        sleeping += !r.dynamic[i]->isActive();
        // Castle parts were created before any bullet, so the first castleStart.size() dynamic
        // bodies are those parts in the same order. In the other scenes the list is empty and
        // moved stays 0.
        if (i < castleStart.size()) moved += (p - Bt(castleStart[i])).length() > 0.5f;
    }
    std::printf("raw  scene=%d steps=%d bodies=%zu sleeping=%d in_baskets=%d in_bowls=%d castle_moved=%d "
                "castle_touching_steps=%d checksum=%.3f\n",
                static_cast<int>(o.scene), o.steps, r.dynamic.size(), sleeping, counted, inBowls, moved, hits,
                checksum);
    return 0;
}
