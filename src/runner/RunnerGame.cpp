#include "src/runner/RunnerGame.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "src/dialogs/DialogMgr.h"
#include "src/game/GMgr.h"
#include "src/runner/BallFlash.h"
#include "src/runner/FlashEffect.h"
#include "src/runner/MissMarker.h"
#include "src/runner/MovableObject.h"
#include "src/runner/RunnerShared.h"
#include "src/screens/UIMgr.h"
#include "src/services/AudioManager.h"
#include "src/services/VibrationMgr.h"

namespace Halvio::RunnerGame {

GMgr* Manager() {
    return GMgr::Instance();
}

namespace {

void MarkMissAt(MovableObject& ball) {
    const eng::MeshRenderer* r = ball.GetObject().GetComponentInChildren<eng::MeshRenderer>();
    const float diameter = r ? r->WorldBounds().Size().x : 1.0f;
    MissMarker::Pop(ball.GetObject().GetWorld(), ball.GetTransform().Position(), diameter);
}

} // namespace

bool MissFailsLevel(MovableObject& ball, Miss kind) {
    GMgr* g = GMgr::Instance();
    if (!g) return false;
    // Once the plate is over the finish line the runner phase is decided: a ball that rolls into a
    // zone or the wrong basket while the grinder or the cannon works must neither cost a life nor
    // turn a won level into a lost one (whose reload would meet the win's routines still running).
    if (g->Finished) return false;
    RunnerShared::Of(g->Ctx()).CountMiss(g->CurrentLevel(), kind == Miss::WrongBasket);
    BallFlash::Play(ball.GetObject());
    MarkMissAt(ball);
    if (g->Lives < 1) return true;
    --g->Lives;
    if (AudioManager* a = AudioManager::Instance())
        a->Play(FxType::WHOOSH, FxPlayMode::FRAME, kMissVolume, 1.0f);
    VibrationMgr::Vibrate(VibrationType::LightImpact);
    if (UIMgr* u = UIMgr::Instance()) u->RefreshLives();
    return false;
}

void Fail() {
    if (GMgr* g = GMgr::Instance()) g->OnFail();
}

bool GodMode() {
    GMgr* g = GMgr::Instance();
    return g && g->GodMode;
}

bool Finished() {
    GMgr* g = GMgr::Instance();
    return g && g->Finished;
}

bool Failed() {
    GMgr* g = GMgr::Instance();
    return g && g->Fail;
}

bool DialogsOpen() {
    DialogMgr* d = DialogMgr::Instance();
    return d && d->AreThereActiveDialogs;
}

void PlayBallSound() {
    if (AudioManager* a = AudioManager::Instance()) a->PlayBallSound();
}

void PlayPlateSound() {
    if (AudioManager* a = AudioManager::Instance()) a->PlayPlateSound();
}

void PlayCoinSound() {
    if (AudioManager* a = AudioManager::Instance())
        a->Play(FxType::COLLECT_COIN, FxPlayMode::FRAME, 1.0f, 1.0f);
}

void VibrateMovable() {
    if (GMgr* g = GMgr::Instance()) g->MovableObjectVibrate();
}

void VibrateCoin() {
    VibrationMgr::VibrateTransient(0.7f, 0.6f);
}

void RefreshProgress() {
    if (UIMgr* u = UIMgr::Instance()) u->RefreshPhase1Progress();
}

void CountCoinsUp() {
    if (UIMgr* u = UIMgr::Instance()) u->CountCoinsUp();
}

void FlashMineHit() {
    if (FlashEffect* f = FlashEffect::Instance()) f->MineHit();
}

} // namespace Halvio::RunnerGame
