// The cannon phase of every third level: the bowls swing to the cannon, the dust of the cycle is
// fired at the castle and the diamond's hits pay coins.
#include "src/game/GMgr.h"

#include "engine/core/Context.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "src/finish/CannonController.h"
#include "src/finish/CastlePart.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishLine.h"
#include "src/finish/GrindCameraFollow.h"
#include "src/persistence/Storage.h"
#include "src/screens/ScreenTextAnimation.h"
#include "src/screens/UIMgr.h"
#include "src/services/Feedback.h"
#include "src/services/VibrationMgr.h"

#include <algorithm>
#include <cmath>

namespace Halvio {

namespace {

// The salvo goes on after the diamond is out (every later hit pays), so the moment it is won needs
// a sign of its own: sparkles and shards at the gem, a word above it (clear of the rising gem), a
// tap.
void MarkDiamondWon(FinishLine& f) {
    if (FinishDiamond* gem = f.diamond.Get()) {
        for (const auto& ps : gem->hitParticleSystems)
            if (eng::ParticleSystem* p = ps.Get()) p->Play(true);
        Feedback::Play(FeedbackType::DiamondShards, gem->GetTransform().Position());
    }
    ScreenTextAnimation::Animate(GMgr::kDiamondWonText, 0.5f, 0.7f);
    VibrationMgr::Vibrate(VibrationType::MediumImpact);
}

} // namespace

eng::Routine GMgr::PrepareCannonPhase(float delay) {
    const eng::Ref<FinishLine> startedFor = finishLine;
    co_await eng::Seconds(delay);
    // The level it was started for was replaced during the wait: the cannon belongs to that one.
    if (finishLine.Get() != startedFor.Get() || !Finished) co_return;
    OnGameStateChanged().Raise(GameState::CANNON);
    FinishLine* f = finishLine.Get();
    eng::Transform* bowls = f ? f->bowlsWrapper.Get() : nullptr;
    FollowWithGrindCamera(eng::TransformRef(bowls));
    if (bowls) {
        ParentDustMeshes(bowls);
        eng::SequenceHandle seq = eng::tween::Manager().Sequence();
        if (f->bowlsMiddlePos)
            seq.Insert(0.0f, eng::tween::Manager()
                                 .Move(*bowls, f->bowlsMiddlePos->Position(), 0.5f)
                                 .SetEase(eng::Ease::OutSine));
        if (f->bowlsMiddlePos2)
            seq.Insert(0.5f, eng::tween::Manager()
                                 .Move(*bowls, f->bowlsMiddlePos2->Position(), 1.0f)
                                 .SetEase(eng::Ease::OutSine));
        if (f->bowlsTargetPos)
            seq.Insert(1.5f, eng::tween::Manager()
                                 .Move(*bowls, f->bowlsTargetPos->Position(), 0.5f)
                                 .SetEase(eng::Ease::InOutSine));
        eng::Ref<FinishLine> finish(f);
        eng::Ref<GrindCameraFollow> camera = grindCameraFollow;
        seq.InsertCallback(2.0f,
                           [finish, camera] {
                               if (finish && camera && finish->builderCameraFollowTarget)
                                   camera->Target =
                                       eng::TransformRef(&finish->builderCameraFollowTarget->GetTransform());
                           })
            .InsertCallback(2.3f,
                            [] {
                                if (UIMgr* ui = UIMgr::Instance()) ui->ShowCannonDragToShootPanel();
                            })
            .SetLink(bowls->GetObject().SelfRef());
    }
    if (eng::Object* mover = grinderStateCameraMover.Get()) {
        eng::tween::Manager().LocalRotate(mover->GetTransform(), eng::Vec3{-35, 0, 0}, 1.0f);
        eng::tween::Manager().LocalMove(mover->GetTransform(), {0, 0, 0}, 1.0f);
    }
    if (CannonController* cannon = cannonController.Get()) {
        cannon->GetObject().SetActive(true);
        cannon->ResetPosition();
        cannon->InitializeBullets(Storage::DustStoredPhase1.Value() + Storage::DustStoredPhase2.Value() +
                                  static_cast<int>(AllDust.size()));
    }
}

void GMgr::StartBullets() {
    // The salvo runs on the cannon, so it stops with it; a second start while it runs would fire the
    // bullets twice.
    CannonController* cannon = cannonController.Get();
    if (cannon && !cannon->ShootingEnabled) cannon->StartRoutine(cannon->StartBullets());
}

void GMgr::OnCastlePartCollected(CastlePart& /*part*/) {
    FinishLine* f = finishLine.Get();
    if (!f || f->DiamondRevealed) return;
    ++f->CastlePartsCollected;
    if (f->CastlePartsCollected >= f->CastlePartsRequired - 3) {
        f->DiamondRevealed = true;
        f->CastlePartsCollected = f->CastlePartsRequired;
        f->RevealDiamond();
        MarkDiamondWon(*f);
        if (UIMgr* ui = UIMgr::Instance()) ui->HideCastleProgress();
    }
    if (UIMgr* ui = UIMgr::Instance()) ui->RefreshPhaseCannonProgress();
}

void GMgr::OnCannonBulletsFinished() {
    FinishLine* f = finishLine.Get();
    const int shots = f && f->diamond ? f->diamond->AccumulatedShots : 0;
    if (shots > 3 && f) f->BreakDiamond();
    CollectedCoins += GenerateDiamondCountFromFinish(shots);
    FinishGameWin(2.5f);
}

int GMgr::GenerateDiamondCountFromFinish(int s) {
    if (s < 8) return s < 2 ? 1 : s;
    const float x = std::pow(static_cast<float>(s), 1.4f);
    int c = static_cast<int>(x) - 10;
    c = std::min(c, 9999999);
    return c < 2 ? 1 : c;
}

} // namespace Halvio
