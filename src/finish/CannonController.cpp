/*
 * Aims and fires the cannon from one shared value, cursorPos. Update adds the drags to it and
 * derives the cursor image and both joint angles from it, while SpawnBullet reads it at the moment
 * of each shot, so the salvo follows the player's aim. InitializeBullets has to come before
 * StartBullets, which takes its number of shots from BulletsLeft. ShootingEnabled gates the
 * aiming; bullets already scheduled do not check it.
 */
#include "src/finish/CannonController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/Dust.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/runner/Controls.h"
#include "src/screens/UIMgr.h"
#include "src/services/Feedback.h"
#include "src/services/GamePool.h"
#include "src/services/VibrationMgr.h"
#include "src/util/HalvioMathUtils.h"

#include <algorithm>
#include <string>

namespace Halvio {

namespace {
eng::Vec2 ScreenSize(eng::Context& ctx) {
    const eng::Screen* s = ctx.Find<eng::Screen>();
    return s ? eng::Vec2{static_cast<float>(s->Width()), static_cast<float>(s->Height())}
             : eng::Vec2{540, 960};
}
} // namespace

void CannonController::PlaceCursor() {
    eng::RectTransform* cursor = CursorImage.Get();
    if (!cursor) return;
    // cursorPos is in screen pixels; the image's canvas may scale UI units to pixels.
    const eng::Canvas* canvas = cursor->GetObject().GetComponentInParent<eng::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // On a canvas of scale 2, pixel 540 becomes 270 UI units; a scale of zero would make the
    // division meaningless, so the pixels are then used as they are.
    cursor->anchoredPosition = scale > 0 ? cursorPos / scale : cursorPos;
}

void CannonController::ResetPosition() {
    prevTouchPos = touchPos;
    const eng::Vec2 size = ScreenSize(Ctx());
    cursorPos = {size.x / 2, size.y / 2};
    PlaceCursor();
}

void CannonController::InitializeBullets(int count) {
    // A count of 400 gives 80 bullets, and 1000 lies halfway and gives 80 + 0.5 * 70 = 115.
    BulletsLeft = static_cast<int>(HalvioMathUtils::Map(static_cast<float>(count), 400.0f, 1600.0f,
                                                        static_cast<float>(MIN_BULLETS),
                                                        static_cast<float>(MAX_BULLETS)));
    ShowBulletCount();
}

void CannonController::ShowBulletCount() {
    const UIMgr* ui = UIMgr::Instance();
    if (eng::Text* t = ui ? ui->phaseCannonBulletCountText.Get() : nullptr)
        t->SetText(std::to_string(BulletsLeft));
}

void CannonController::Update() {
    const DialogMgr* dialogs = DialogMgr::Instance();
    if ((dialogs && dialogs->AreThereActiveDialogs) || !ShootingEnabled) return;
    const Controls* controls = Controls::Instance();
    if (!controls) return;
    delta = {};
    const eng::Vec2 touch = controls->TouchPosition();
    // The frame of the touch down moves nothing but still stores prevTouchPos below. Without that
    // the first drag would jump by the distance from the previous touch.
    if (controls->IsDragging && !controls->TouchDown) {
        touchPos = {touch.x, touch.y, 0};
        delta = {touchPos.x - prevTouchPos.x, touchPos.y - prevTouchPos.y, 0};
        // At the default speed of 1.5 a drag of 20 pixels moves the cursor 30.
        cursorPos += eng::Vec2{delta.x, delta.y} * CursorSpeed;
        const eng::Vec2 size = ScreenSize(Ctx());
        cursorPos.x = std::clamp(cursorPos.x, 0.0f, size.x);
        PlaceCursor();
        // On a screen 1080 pixels wide, x 540 gives 0 degrees and x 810 gives 15.
        const float side = HalvioMathUtils::Map(cursorPos.x, 0, size.x, -30, 30);
        const float up = HalvioMathUtils::Map(cursorPos.y, 0, size.y, -30, 30);
        const GMgr* gm = GMgr::Instance();
        const FinishLine* f = gm ? gm->finishLine.Get() : nullptr;
        if (f && f->cannonRotationWrapperSides)
            f->cannonRotationWrapperSides->SetLocalEulerAngles({0, 0, side});
        if (f && f->cannonRotationWrapperUp) f->cannonRotationWrapperUp->SetLocalEulerAngles({0, up, 0});
    }
    prevTouchPos = {touch.x, touch.y, 0};
}

eng::Routine CannonController::StartBullets() {
    ShootingEnabled = true;
    if (UIMgr* ui = UIMgr::Instance())
        if (eng::Object* cursor = ui->cannonCursor.Get()) cursor->SetActive(true);
    co_await eng::Seconds(0.5f);
    // Copied because SpawnBullet counts BulletsLeft down while the salvo runs; spacing and the
    // material split need the starting number.
    const int n = BulletsLeft;
    // With 120 bullets the shots are 6 / 120 = 0.05 s apart: 0 to 59 take the left material, 60
    // starts the right one at 3 s, and the last is due at 5.95 s. With none the loop is skipped,
    // so nothing divides by zero.
    for (int i = 0; i < n; ++i)
        StartRoutine(
            SpawnBulletWithDelay(kSalvoSeconds / static_cast<float>(n) * static_cast<float>(i), i < n / 2));
    co_await eng::Seconds(kSalvoSeconds);
    ShootingEnabled = false;
    if (UIMgr* ui = UIMgr::Instance())
        if (eng::Object* cursor = ui->cannonCursor.Get()) cursor->SetActive(false);
    if (GMgr* gm = GMgr::Instance()) gm->OnCannonBulletsFinished();
}

eng::Routine CannonController::SpawnBulletWithDelay(float delay, bool leftMaterial) {
    co_await eng::Seconds(delay);
    SpawnBullet(leftMaterial);
}

void CannonController::SpawnBullet(bool leftMaterial) {
    // Counted before the pool is asked, so a shot that gets no grain still uses up its bullet and
    // the display keeps falling.
    --BulletsLeft;
    GamePool* pool = GamePool::Instance();
    GMgr* gm = GMgr::Instance();
    eng::Object* grain = pool ? pool->Spawn(Dust::kTemplateName) : nullptr;
    Dust* dust = grain ? grain->GetComponent<Dust>() : nullptr;
    if (dust) {
        grain->GetTransform().SetLocalScale({kBulletScale, kBulletScale, kBulletScale});
        if (dust->col) dust->col->SetEnabled(true);
        eng::Rigidbody* rb = dust->rb.Get();
        if (rb) {
            // A pooled grain can still carry motion from earlier use, which would add to the shot,
            // so both velocities are cleared before the push.
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
            rb->SetKinematic(false);
            rb->SetUseGravity(true);
            rb->SetDetectionMode(eng::CollisionDetectionMode::ContinuousSpeculative);
        }
        if (gm && dust->meshRenderer)
            dust->meshRenderer->SetSharedMaterial(leftMaterial ? gm->materialLeft : gm->materialRight);

        eng::Vec3 aim{};
        if (eng::Camera* cam = eng::Camera::Main(Ctx()))
            aim = cam->ScreenToWorldPoint(cursorPos.x, cursorPos.y, raycastZ);
        const FinishLine* f = gm ? gm->finishLine.Get() : nullptr;
        const eng::Vec3 muzzle = f && f->cannonBulletSpawnPos
                                     ? f->cannonBulletSpawnPos->GetTransform().Position()
                                     : GetTransform().Position();
        grain->GetTransform().SetPosition(muzzle);
        eng::Vec3 direction = aim - muzzle;
        // Scaled to length 1 so that the distance to the aim point does not change the speed: an
        // offset of (0, 3, 4) becomes (0, 0.6, 0.8), and a force of 40 gives (0, 24, 32). An aim
        // point on the muzzle gives no push instead of a division by almost zero.
        direction = direction.Length() > 1e-5f ? direction / direction.Length() : eng::Vec3{};
        if (rb) {
            rb->AddForce(direction * bulletForce, eng::ForceMode::VelocityChange);
            rb->SetDetectionMode(eng::CollisionDetectionMode::ContinuousSpeculative);
        }
        Feedback::Trail(*grain);
        // The routine gets a reference because the grain may be gone before its two seconds are
        // up.
        StartRoutine(DespawnBullet(eng::Ref<Dust>(dust)));
    }
    ShowBulletCount();
    if (UIMgr* ui = UIMgr::Instance())
        if (eng::Text* t = ui->phaseCannonBulletCountText.Get()) {
            eng::Transform& tt = t->GetTransform();
            // Shots can follow each other faster than the 0.15 s shrink, so the old tween is
            // stopped before the text jumps back to 1.3.
            eng::tween::Manager().Kill(&tt);
            tt.SetLocalScale({1.3f, 1.3f, 1.3f});
            eng::tween::Manager().Scale(tt, 1.0f, 0.15f).SetEase(eng::Ease::OutSine);
        }
    if (gm) gm->CannonShotSound();
    VibrationMgr::VibrateTransient(0.4f, 0.4f);
}

eng::Routine CannonController::DespawnBullet(eng::Ref<Dust> dust) {
    co_await eng::Seconds(kBulletLifeSeconds);
    GamePool* pool = GamePool::Instance();
    if (pool && dust) pool->Despawn(dust->GetObject());
}

} // namespace Halvio
