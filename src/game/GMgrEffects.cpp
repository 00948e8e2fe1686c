// Hit sounds and vibrations of the finish, each throttled by game time so that a burst of contacts
// plays once.
#include "src/game/GMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishLine.h"
#include "src/services/AudioManager.h"
#include "src/services/VibrationMgr.h"
#include "src/util/HalvioMathUtils.h"

namespace Halvio {

// A refused call leaves the mark alone, so a steady stream of calls still gets through once per
// interval. With 0.1 s, a hit at 2.00 sets the mark to 2.10; one at 2.05 is refused, and one at
// 2.12 passes and sets it to 2.22.
bool GMgr::Throttle(float& nextTime, float interval) {
    const float now = Ctx().GetTime().TimeF();
    if (now <= nextTime) return false;
    nextTime = now + interval;
    return true;
}

void GMgr::DiamondHitSound() {
    if (!Throttle(nextDiamondHitSound_, 0.1f)) return;
    AudioManager* audio = AudioManager::Instance();
    eng::AudioSource* source = audio ? audio->diamondHitAudioSource.Get() : nullptr;
    if (!source) return;
    const FinishLine* f = finishLine.Get();
    const int shots = f && f->diamond ? f->diamond->AccumulatedShots : 0;
    // The pitch follows the shots the diamond has taken, with 0..100 mapped onto 1..2; without a
    // finish line or a diamond the count is 0.
    source->pitch = HalvioMathUtils::Map(static_cast<float>(shots), 0, 100, 1, 2);
    source->Play();
}

void GMgr::CastleHitSound() {
    if (!Throttle(nextCastleHitSound_, 0.1f)) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::CASTLE_HIT, FxPlayMode::FRAME, 1, 1);
}

// Each effect keeps a time mark of its own, so a shot does not silence a castle hit within the
// same interval.
void GMgr::CannonShotSound() {
    if (!Throttle(nextCannonShotSound_, 0.1f)) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::CANNON_SHOT, FxPlayMode::FRAME, 1, 1);
}

void GMgr::MovableObjectVibrate() {
    if (Throttle(nextMoveableObjectVibration_, 0.1f)) VibrationMgr::VibrateTransient(0.45f, 0.45f);
}

void GMgr::TowerCubeDropVibrate() {
    if (Throttle(nextTowerCubeDropVibration_, 0.2f)) VibrationMgr::VibrateTransient(0.15f, 0.15f);
}

} // namespace Halvio
