// The end of the runner phase and the grinder: the balls fly into the grinder and dust pours out.
#include "src/game/GMgr.h"

#include "engine/core/Context.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCombiner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "src/devtools/Logs.h"
#include "src/finish/Dust.h"
#include "src/finish/FinishLine.h"
#include "src/finish/GrindCameraFollow.h"
#include "src/persistence/Const.h"
#include "src/persistence/Storage.h"
#include "src/runner/Basket.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/screens/UIMgr.h"
#include "src/services/AudioManager.h"
#include "src/services/GamePool.h"
#include "src/services/VibrationMgr.h"
#include "src/util/TransformCurve.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace Halvio {

using Constants::Const;

// Finished is set before the routine starts, and the later phases depend on it: GrindClicked and
// PrepareCannonPhase both do nothing while it is false.
void GMgr::FinishRunnerPhase() {
    if (Finished) return;
    if (PlayerController* p = Player.Get()) p->Stop();
    Finished = true;
    StartRoutine(FinishRunnerPhaseAnimation());
}

// Stages the change from the track to the grinder: the camera is redirected, the wrong balls
// disappear, and the kept balls slide with their baskets to the finish. The HUD's grind panel and
// button come up after a wait, and the button leads to GrindClicked.
eng::Routine GMgr::FinishRunnerPhaseAnimation() {
    eng::Context& ctx = Ctx();
    // A single solver iteration makes each physics step cheaper but contacts less exact. The
    // setting belongs to the physics world, so it affects the bodies in it generally and lasts
    // beyond this routine.
    if (eng::PhysicsWorld* physics = ctx.Find<eng::PhysicsWorld>()) physics->SetSolverIterations(1);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->phase1Panel) ui->phase1Panel->GetObject().SetActive(false);
    FinishLine* finish = finishLine.Get();
    if (finish) finish->ShowBowlFill(true);
    // Without a finish line or its grind target the camera gets an empty target, and
    // GrindCameraFollow then stays where it is.
    FollowWithGrindCamera(finish && finish->cameraTargetGrind
                              ? eng::TransformRef(&finish->cameraTargetGrind->GetTransform())
                              : eng::TransformRef());
    if (eng::Object* mover = grinderStateCameraMover.Get()) {
        eng::tween::Manager()
            .LocalRotate(mover->GetTransform(), eng::Vec3{-5, -20, 0}, 1.0f)
            .SetEase(eng::Ease::InOutSine)
            .SetUpdate(true);
        eng::tween::Manager()
            .LocalMove(mover->GetTransform(), {10, -5.5f, -4}, 1.0f)
            .SetEase(eng::Ease::InOutSine)
            .SetUpdate(true);
    }
    // Ends any tween still running on the camera's own transform, so that it does not work against
    // the move just started on the mover.
    if (eng::Camera* cam = eng::Camera::Main(ctx)) eng::tween::Manager().Kill(&cam->GetTransform());
    for (auto& ball : IncorrectBalls)
        if (ball) ball->GetObject().SetActive(false);

    const float targetZ = finish && finish->basketsTargetTransform
                              ? finish->basketsTargetTransform->GetTransform().Position().z
                              : 0.0f;
    eng::Rigidbody* rightBody = RightBasket ? RightBasket->rb.Get() : nullptr;
    // The right basket alone sets the shift in depth, so the balls keep their arrangement. With
    // that basket at z 100 and the target at 112, every ball moves 12 forward, while both baskets
    // go to z 112 itself.
    const float dz = targetZ - (rightBody ? rightBody->Position().z : 0.0f);
    // Left moves 0.8 towards negative x and right 0.8 towards positive x. The baskets below use
    // the same offsets and duration, so each heap travels with its basket.
    for (auto [balls, dx] : {std::pair{&LeftBalls, -0.8f}, std::pair{&RightBalls, 0.8f}})
        for (auto& ball : *balls) {
            eng::Rigidbody* rb = ball ? ball->Rb.Get() : nullptr;
            if (!rb) continue;
            // Made kinematic so that gravity and contacts do not compete with the tween. Clearing
            // the velocities leaves no speed from the run for the moment MoveCubeToGrinder makes
            // the ball dynamic again.
            rb->SetKinematic(true);
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
            const eng::Vec3 p = rb->Position();
            eng::tween::Manager().Move(rb->GetTransform(), {p.x + dx, p.y, p.z + dz}, 1.5f);
        }
    for (auto [basket, dx] : {std::pair{LeftBasket.Get(), -0.8f}, std::pair{RightBasket.Get(), 0.8f}}) {
        eng::Rigidbody* rb = basket ? basket->rb.Get() : nullptr;
        if (!rb) continue;
        const eng::Vec3 p = rb->Position();
        eng::tween::Manager().Move(rb->GetTransform(), {p.x + dx, p.y, targetZ}, 1.5f).SetUpdate(true);
    }

    co_await Const::WFS::POINT_EIGHT_SECOND;
    // The HUD may have gone with its scene during the wait.
    if ((ui = UIMgr::Instance())) {
        if (eng::CanvasGroup* panel = ui->grindPanel.Get()) {
            panel->GetObject().SetActive(true);
            // An earlier fade left running would go on writing alpha alongside the new one.
            eng::tween::Manager().Kill(panel);
            panel->alpha = 0.0f;
            eng::tween::Fade(*panel, 1.0f, 0.3f);
        }
        if (eng::Object* button = ui->grindButton.Get()) button->SetActive(true);
    }
}

// Starts the whole grinding as timed routines and returns at once. Counted from the tap, balls
// leave during the first 2.5 s, grains appear between 1.5 and 4.0 s, the grinder's colliders go
// off at 3.5 s and the grains are checked at 4.9 s. The level then ends through FinishGameWin or
// goes on to PrepareCannonPhase.
void GMgr::GrindClicked() {
    // One grinding per level: a second press (or a stray binding) must not pay the level twice.
    if (grindStarted_ || !Finished) return;
    grindStarted_ = true;
    if (UIMgr* ui = UIMgr::Instance())
        if (eng::Object* button = ui->grindButton.Get()) button->SetActive(false);
    StartRoutine(VibrateTowerCubes(1.0f));

    const int L = static_cast<int>(LeftBalls.size());
    const int R = static_cast<int>(RightBalls.size());
    grinderDustCounter_ = 0;
    sandCount_ = L + R;
    // The callback runs later, so it holds a reference it can check instead of a bare pointer to
    // the manager.
    eng::Ref<GMgr> self(this);
    eng::tween::Manager()
        .Sequence()
        .InsertCallback(1.3f,
                        [self] {
                            GMgr* gm = self.Get();
                            if (!gm) return;
                            if (AudioManager* audio = AudioManager::Instance())
                                audio->Play(FxType::GRINDER, FxPlayMode::FRAME, 1, 1);
                            gm->StartRoutine(
                                VibrationMgr::VibrateContinously(VibrationType::LightImpact, 10, 0.2f, 0));
                            if (FinishLine* f = gm->finishLine.Get()) f->AnimateProgress();
                        })
        .SetLink(SelfRef());

    // Three grains per ball on the first three levels, afterwards nine for every ten balls,
    // rounded down: 25 balls give 75 grains, later 22. A single ball on a later level gives none.
    if (Storage::LevelTotal.Value() < 4)
        sandCount_ *= 3;
    else
        sandCount_ = static_cast<int>(static_cast<float>(sandCount_) * 0.9f);

    // Each side spreads its balls evenly over 2.5 s, so 10 balls leave 0.25 s apart. For an empty
    // side the loop body does not run, and the division by zero is not reached.
    for (int i = 0; i < L; ++i)
        StartRoutine(MoveCubeToGrinder(2.5f / static_cast<float>(L) * static_cast<float>(i),
                                       LeftBalls[static_cast<size_t>(i)], true));
    for (int i = 0; i < R; ++i)
        StartRoutine(MoveCubeToGrinder(2.5f / static_cast<float>(R) * static_cast<float>(i),
                                       RightBalls[static_cast<size_t>(i)], false));
    // The counter is raised before the comparison, so it runs from 1: of 60 grains, numbers 1 to
    // 29 get the left material and the other 31 the right.
    for (int i = 0; i < sandCount_; ++i) {
        ++grinderDustCounter_;
        StartRoutine(SpawnDust(grinderDustCounter_ < sandCount_ / 2,
                               2.5f / static_cast<float>(sandCount_) * static_cast<float>(i) + 1.5f, false));
    }

    // Stored at the tap, so the figure does not depend on how many grains the pool supplies.
    // PreSpawnDust and PrepareCannonPhase read it later. The third level of a cycle stores
    // nothing; its grains are counted from AllDust.
    if (dustLevelMod == 0) Storage::DustStoredPhase1.SetValue(sandCount_);
    if (dustLevelMod == 1) Storage::DustStoredPhase2.SetValue(sandCount_);
    // The last ball starts before 2.5 s and flies for 0.5 s, so this leaves about half a second to
    // spare.
    StartRoutine(DisableGrinderColliders(3.5f));
    // The level number is read now because a win moves the stored counter on before the check
    // writes its log line.
    StartRoutine(CheckDustInBowls(kDustCheckTime, Storage::LevelTotal.Value()));
    if (!DEBUG_ALWAYS_CANNON_PHASE && dustLevelMod != 2) {
        FinishGameWin(4.0f);
    } else {
        // Keep this delay shorter than the next one: the grains must be attached to the bowls
        // before the cannon phase moves the bowls, or they would be left behind.
        StartRoutine(ParentAllDust(4.9f));
        StartRoutine(PrepareCannonPhase(5.3f));
    }
}

// Flies one ball into the grinder and then hands it back to physics. The ball is checked again
// after each wait, since it can be gone by then. One that the grinder's trigger has not caught is
// switched off at the end.
eng::Routine GMgr::MoveCubeToGrinder(float delay, eng::Ref<MovableObject> ball, bool leftPos) {
    co_await eng::Seconds(delay);
    eng::Rigidbody* rb = ball ? ball->Rb.Get() : nullptr;
    if (!rb) co_return;
    if (layerObjectsIgnoreCollisions_ >= 0) rb->GetObject().SetLayer(layerObjectsIgnoreCollisions_);
    eng::Random& random = Ctx().GetRandom();
    // A random end point between -2 and 2 keeps the balls from all dropping on one spot. Depth
    // stays as it is, since the slide in FinishRunnerPhaseAnimation has already set it.
    const float tx = random.Range(-2.0f, 2.0f);
    const float z = rb->Position().z;
    const float r = random.Range(2.0f, 5.0f);

    eng::Ref<eng::Rigidbody> body(rb);
    const eng::Vec3 from = rb->Position();
    // The first point is shifted inwards from the start: a left ball at x -3 with r 4 gets x 1 at
    // height 4, then ends at height 3.5.
    co_await TransformCurve::Curve(&rb->GetTransform(), {leftPos ? from.x + r : from.x - r, 4.0f, z},
                                   {tx, 3.5f, z}, 0.5f, Const::Curves().linear);
    if (!body) co_return;
    body->SetKinematic(false);
    co_await Const::WFS::SECONDS_2;
    if (body) body->GetObject().SetActive(false);
}

// The object is deactivated, not destroyed, so the ball lists keep their references and a repeated
// call changes nothing more.
void GMgr::OnGrinderObjectGrinded(eng::Object& obj) {
    obj.SetActive(false);
}

// Takes one grain from the pool, undoes what an earlier use may have left on it (kinematic body,
// gravity off, old speed, collider or scale) and releases it with a random push. If the pool
// yields nothing the routine just ends, so AllDust can hold fewer grains than were asked for.
eng::Routine GMgr::SpawnDust(bool leftMat, float delay, bool prespawn) {
    co_await eng::Seconds(delay);
    GamePool* pool = GamePool::Instance();
    eng::Object* grain = pool ? pool->Spawn(Dust::kTemplateName) : nullptr;
    Dust* dust = grain ? grain->GetComponent<Dust>() : nullptr;
    if (!dust) co_return;
    if (eng::Collider* c = dust->col.Get()) c->SetEnabled(true);
    grain->GetTransform().SetLocalScale({1, 1, 1});
    if (eng::Rigidbody* rb = dust->rb.Get()) {
        rb->SetKinematic(false);
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
        rb->SetUseGravity(true);
        // Speculative continuous detection catches fast bodies that could pass through a thin
        // collider between two steps; discrete detection is cheaper.
        rb->SetDetectionMode(prespawn ? eng::CollisionDetectionMode::ContinuousSpeculative
                                      : eng::CollisionDetectionMode::Discrete);
    }
    // Fresh grains all appear at one point, so they start on a layer apart from the settled dust;
    // ChangeDustLayer moves them over after a short wait.
    if (!prespawn && layerTmpDustNoCollision_ >= 0) grain->SetLayer(layerTmpDustNoCollision_);
    if (eng::MeshRenderer* r = dust->meshRenderer.Get())
        r->SetSharedMaterial(leftMat ? materialLeft : materialRight);
    eng::Random& random = Ctx().GetRandom();
    // The z part is negative over its whole range, so the grains fly to the same side, while x and
    // y scatter them.
    if (eng::Rigidbody* rb = dust->rb.Get())
        rb->AddForce({random.Range(-12.0f, 12.0f), random.Range(-12.0f, 6.0f), random.Range(-16.0f, -8.0f)},
                     eng::ForceMode::Impulse);
    if (FinishLine* f = finishLine.Get()) {
        const eng::Ref<eng::Object>& point = prespawn ? f->dustSpawnPointPrespawn : f->dustSpawnPoint;
        if (point) grain->GetTransform().SetPosition(point->GetTransform().Position());
    }
    dust->LeftMaterial = leftMat;
    AllDust.emplace_back(dust);
    if (!prespawn) StartRoutine(ChangeDustLayer(eng::Ref<Dust>(dust)));
}

eng::Routine GMgr::ChangeDustLayer(eng::Ref<Dust> dust) {
    co_await Const::WFS::POINT_TWO_SECOND;
    if (dust && layerDust_ >= 0) dust->GetObject().SetLayer(layerDust_);
}

// Remakes the stored dust of the cycle's earlier levels as loose grains, all started within 0.3 s,
// and then has them fixed in place. With nothing stored the loop is skipped, so the division by
// total is not reached.
void GMgr::PreSpawnDust() {
    const int t = Storage::DustStoredPhase1.Value() + Storage::DustStoredPhase2.Value();
    const float total = static_cast<float>(t);
    for (int i = 0; i < t; ++i) {
        const float f = static_cast<float>(i);
        // The side follows from the position in the count. On the second level of a cycle the
        // first half is left. On the third the count is split into two such runs: of 80 grains, 0
        // to 19 and 41 to 59 are left, the rest right.
        bool left = false;
        if (dustLevelMod == 1)
            left = f < 0.5f * total;
        else if (dustLevelMod == 2)
            left = f < 0.25f * total || (0.5f * total < f && f < 0.75f * total);
        StartRoutine(SpawnDust(left, 0.3f / total * f, true));
    }
    StartRoutine(ChangePreSpawnedDustToKinematic());
}

// The grains started within 0.3 s, so they have had well over two seconds to settle. It fixes
// whatever AllDust holds by then; SpawnDust reverses both settings when a grain is reused.
eng::Routine GMgr::ChangePreSpawnedDustToKinematic() {
    co_await eng::Seconds(3.0f);
    for (auto& d : AllDust)
        if (eng::Rigidbody* rb = d ? d->rb.Get() : nullptr) {
            rb->SetKinematic(true);
            rb->SetUseGravity(false);
        }
}

eng::Routine GMgr::DisableGrinderColliders(float delay) {
    co_await eng::Seconds(delay);
    if (FinishLine* f = finishLine.Get())
        for (auto& c : f->grinderCollidersToDisable)
            if (c) c->SetEnabled(false);
}

// Ten pulses 0.25 s apart. The gap is longer than the 0.2 s throttle in TowerCubeDropVibrate, so
// the loop does not suppress its own pulses.
eng::Routine GMgr::VibrateTowerCubes(float initialDelay) {
    co_await eng::Seconds(initialDelay);
    for (int i = 0; i < 10; ++i) {
        TowerCubeDropVibrate();
        co_await eng::Seconds(0.25f);
    }
}

// Only measures and reports; no grain is moved. Dead references are skipped, a grain can count as
// both outside and moving, and without a finish line each one counts as outside.
eng::Routine GMgr::CheckDustInBowls(float delay, int level) {
    co_await eng::Seconds(delay);
    const FinishLine* f = finishLine.Get();
    int grains = 0, outside = 0, moving = 0;
    for (const auto& d : AllDust) {
        if (!d) continue;
        ++grains;
        if (!f || !f->InBowls(d->GetTransform().Position())) {
            ++outside;
            const eng::Vec3 p = d->GetTransform().Position() -
                                (f && f->bowlsWrapper ? f->bowlsWrapper->Position() : eng::Vec3{});
            Ctx().GetLog().Warning("GMgr: a grain lies outside the bowls, at (" + std::to_string(p.x) + ", " +
                                   std::to_string(p.y) + ", " + std::to_string(p.z) + ") from their centre");
        }
        if (const eng::Rigidbody* rb = d->rb.Get(); rb && rb->Velocity().Length() > kDustRestSpeed) ++moving;
    }
    ++dustTally_.grindings;
    dustTally_.grains += grains;
    dustTally_.outside += outside;
    dustTally_.moving += moving;
    Logs::I("Grinding on level " + std::to_string(level) + ": " + std::to_string(grains) + " grains, " +
            std::to_string(outside) + " outside the bowls, " + std::to_string(moving) +
            " still moving; bowl fill " + std::to_string(Storage::BowlPreviousProgressValue.Value()) + "%");
}

// Without bowls the parent is null: the grains are still frozen, but belong to nothing.
eng::Routine GMgr::ParentAllDust(float delay) {
    co_await eng::Seconds(delay);
    FinishLine* f = finishLine.Get();
    CarryAllDust(f ? f->bowlsWrapper.Get() : nullptr);
}

// The runner camera is disabled first, so that the two follow components do not both steer. At
// 0.02 per frame about 70 % of the distance is covered after 60 frames (1 - 0.98^60).
void GMgr::FollowWithGrindCamera(eng::TransformRef target) {
    if (CameraFollow* c = cameraFollow.Get()) c->SetEnabled(false);
    if (GrindCameraFollow* g = grindCameraFollow.Get()) {
        g->SetEnabled(true);
        g->smoothSpeed = 0.02f;
        g->Target = target;
    }
}

void GMgr::CarryAllDust(eng::Transform* parent) {
    for (auto& d : AllDust)
        if (d) {
            // Frozen before it is attached, because a grain still simulated would go on moving by
            // itself instead of riding with the parent.
            d->Freeze();
            d->GetTransform().SetParent(parent, true);
        }
}

// Sources without a mesh are skipped, and the target's mesh is replaced even when none remain. The
// parts line up only if the sources share a parent, because each is expressed in its own parent's
// space.
void GMgr::CombineMeshes(const std::vector<eng::MeshRenderer*>& meshFilters, eng::MeshRenderer& target,
                         bool submesh) {
    std::vector<eng::CombineInstance> entries;
    entries.reserve(meshFilters.size());
    for (eng::MeshRenderer* filter : meshFilters) {
        if (!filter || !filter->GetMesh()) continue;
        eng::Transform& t = filter->GetTransform();
        // Leaves just the object's own local placement: at local x 2 under a parent at x 10, the
        // world position is 12 and the vertices shift by 2. The merged mesh can then move with the
        // parent.
        const eng::Mat4 parentWorldToLocal = t.Parent() ? t.Parent()->WorldToLocalMatrix() : eng::Mat4{};
        // The entries hold bare pointers, so the renderers must keep their meshes until Combine
        // returns; the target's mesh is therefore replaced last, in case it is also a source.
        entries.push_back(
            eng::CombineInstance{filter->GetMesh().get(), parentWorldToLocal * t.LocalToWorldMatrix(), -1});
    }
    auto mesh = std::make_shared<eng::Mesh>(eng::MeshCombiner::Combine(entries, submesh));
    mesh->name = target.GetObject().Name();
    eng::MeshCombiner::Optimize(*mesh);
    mesh->MarkChanged();
    target.SetMesh(std::move(mesh));
}

} // namespace Halvio
