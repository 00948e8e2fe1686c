#include "src/runner/PlayerController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/Controls.h"
#include "src/runner/RunnerGame.h"
#include "src/runner/RunnerStartArea.h"
#include "src/runner/RunRecorder.h"

#include <algorithm>
#include <cmath>

namespace Halvio {

void PlayerController::Awake() {
    if (!rb) rb = eng::Ref<eng::Rigidbody>(GetObject().GetComponent<eng::Rigidbody>());
    GMgr::OnGameLoaded().Add(*this, [this] { LoadPermanentSpeed(); });
    RunRecorder::Of(Ctx());
    // Until the HUD's start menu exists, the plate brings its own start area; made now, on
    // creation, so it hears the first level load.
    if (GetObject().GetWorld().FindObjectsOfType<RunnerStartArea>(true).empty())
        GetObject().GetWorld().CreateObject("RunnerStartArea").AddComponent<RunnerStartArea>();
}

void PlayerController::Start() {
    layerMask = eng::LayerMask::GetMask({"TouchLayer"});
}

void PlayerController::ResetToStart() {
    GetTransform().SetPosition(kStartPosition);
    if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
    GetTransform().SetLocalScale(kStartScale);
    PlayerRealPosition = {0, 0, 0};
    forwardSpeed = kStartSpeed;
}

void PlayerController::StartRunning() {
    enableMovement = true;
    forwardSpeed = kStartSpeed;
}

void PlayerController::Stop() {
    enableMovement = false;
    if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
}

void PlayerController::LoadPermanentSpeed() {
    permanentSpeedMultiplier = 1.0f + 0.01f * static_cast<float>(Storage::LevelTotal.Value());
}

void PlayerController::StartHoldTween(float end, float seconds) {
    hold_ = {speedHoldMultiplier, end, seconds, 0.0f, true};
}

void PlayerController::AdvanceHoldRamp(float dt) {
    if (!hold_.running) return;
    hold_.elapsed += dt;
    const float t = hold_.seconds > 0.0f ? std::min(1.0f, hold_.elapsed / hold_.seconds) : 1.0f;
    speedHoldMultiplier =
        t >= 1.0f ? hold_.to
                  : hold_.from + (hold_.to - hold_.from) * eng::EvaluateEase(eng::Ease::OutQuad, t);
    if (t >= 1.0f) hold_.running = false;
}

bool PlayerController::ApplySpeedRule(float z) {
    if (RunnerGame::GodMode() || RunnerGame::DialogsOpen() || RunnerGame::Finished()) return false;
    if (LevelNearlyFinished) {
        forwardSpeed = kNearlyFinishedSpeed;
        return false;
    }
    // Written as the factor is meant, so single precision gives 1.8f - 1.0f = 0.79999995f.
    const float span = 1.8f - 1.0f;
    DistanceMultiplier = 1.0f + (z - kStartZ) * span / (kFullZ - kStartZ);
    forwardSpeed = permanentSpeedMultiplier * (DistanceMultiplier * (speedHoldMultiplier * kBaseSpeed));
    return true;
}

void PlayerController::Update() {
    if (!RunnerGame::GodMode() && !RunnerGame::DialogsOpen() && !RunnerGame::Finished() &&
        !LevelNearlyFinished)
        if (Controls* c = Controls::Instance()) {
            if (c->TouchDown) StartHoldTween(1.0f, kHoldUpSeconds);
            // Last, so a press and release in one frame leave the speed falling.
            if (c->TouchUp) StartHoldTween(0.0f, kHoldDownSeconds);
        }
    // While the plate moves, its steps apply the rule.
    if (!enableMovement) ApplySpeedRule(GetTransform().Position().z);
}

void PlayerController::FixedUpdate() {
    previousStepPosition_ = PlayerRealPosition;
    lastStepPosition_ = PlayerRealPosition;
    const float dt = Ctx().GetTime().FixedDeltaTime();
    AdvanceHoldRamp(dt);
    if (RunnerGame::Finished() || !enableMovement) return;
    delta = {};
    Controls* c = Controls::Instance();
    const eng::Vec2 touch = c ? c->TouchPosition() : eng::Vec2{};
    const bool dragging = c && c->IsDragging && !RunnerGame::DialogsOpen();
    // A drag counts from where its press began: the first step of a press, whichever frame it
    // falls in, takes the movement since then, so the plate starts the same way whatever number
    // of steps the press frame holds.
    const bool pressStart = dragging && c->PressCount() != stepPress_;
    if (dragging) stepPress_ = c->PressCount();
    if (dragging) {
        touchPos = {touch.x, touch.y, 0.0f};
        if (pressStart) prevTouchPos = {c->PressPosition().x, c->PressPosition().y, 0.0f};
        if (reset) {
            reset = false;
            prevTouchPos = touchPos;
        }
        delta = {touchPos.x - prevTouchPos.x, touchPos.y - prevTouchPos.y, 0.0f};
        cursorPos = cursorPos + eng::Vec2{delta.x, delta.y} * CursorSpeed;
        const eng::Screen* screen = Ctx().Find<eng::Screen>();
        const float width = screen ? static_cast<float>(screen->Width()) : 540.0f;
        if (cursorPos.x < 0.0f) cursorPos.x = 0.0f;
        if (cursorPos.x > width) cursorPos.x = width;
        if (CursorImage) CursorImage->anchoredPosition = cursorPos;
    }
    // The finger is cast through the camera as it stands at this step's runner point.
    if (GMgr* g = GMgr::Instance(); g && g->cameraFollow && g->cameraFollow->IsActiveAndEnabled())
        g->cameraFollow->Follow();
    ScreenToWorldPos(cursorPos);
    prevTouchPos = {touch.x, touch.y, 0.0f};
    float z = GetTransform().Position().z;
    if (eng::Rigidbody* body = rb.Get()) {
        const eng::Vec3 p = body->Position();
        const eng::Vec3 to = p + (WorldtouchPos - p) * (dt * SpeedMultiplier);
        body->MovePosition(to);
        z = to.z;
    }
    PlayerRealPosition.z += forwardSpeed * dt;
    lastStepPosition_ = PlayerRealPosition;
    // For the next step, from where this step leaves the plate.
    ApplySpeedRule(z);
}

eng::Vec3 PlayerController::DrawnRealPosition() const {
    if (!(PlayerRealPosition == lastStepPosition_)) return PlayerRealPosition;
    return eng::Lerp(previousStepPosition_, lastStepPosition_, Ctx().GetTime().FixedStepFraction());
}

void PlayerController::ScreenToWorldPos(eng::Vec2 screenPoint) {
    eng::Camera* cam = eng::Camera::Main(Ctx());
    eng::PhysicsWorld* physics = Ctx().Find<eng::PhysicsWorld>();
    if (!cam || !physics) return;
    const eng::Ray ray = cam->ScreenPointToRay(screenPoint);
    eng::RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, hit, eng::kUnlimitedRayLength, layerMask)) return;
    float x = hit.point.x;
    float z = hit.point.z;
    // Lower bound first, so with crossed clamps a point below both lands on the lower one.
    if (LeftClamp && x < LeftClamp->Position().x)
        x = LeftClamp->Position().x;
    else if (RightClamp && x > RightClamp->Position().x)
        x = RightClamp->Position().x;
    if (BackClamp && z < BackClamp->Position().z)
        z = BackClamp->Position().z;
    else if (FrontClamp && z > FrontClamp->Position().z)
        z = FrontClamp->Position().z;
    WorldtouchPos = {x, 0.0f, z};
}

void PlayerController::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag(TAG_OBJECTS)) return;
    if (eng::Rigidbody* body = rb.Get(); body && std::fabs(body->Velocity().x) > 1.0f)
        RunnerGame::PlayPlateSound();
    RunnerGame::VibrateMovable();
}

} // namespace Halvio
