// Where a level starts, how it is lost and how it is won: the stored counters move here.
#include "src/game/GMgr.h"

#include "engine/core/Context.h"
#include "engine/render/Light.h"
#include "engine/tween/Tween.h"
#include "sdk/Services.h"
#include "src/dialogs/DialogMgr.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "src/runner/Basket.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/FinishSpeeder.h"
#include "src/runner/PlayerController.h"
#include "src/screens/LevelCompletedDialog.h"
#include "src/screens/LevelFailedDialog.h"
#include "src/services/AudioManager.h"
#include "src/services/VibrationMgr.h"
#include "src/util/HalvioMathUtils.h"

#include <string>

namespace Halvio {

namespace {
void SendProgression(eng::Context& ctx, sdk::ProgressionStatus status, int level) {
    if (sdk::Services* services = ctx.Find<sdk::Services>())
        services->Analytics().NewProgressionEvent(status, "world1", "stage1", std::to_string(level));
}
} // namespace

int GMgr::NextLevelIndex(int index) const {
    const int n = static_cast<int>(Levels.size());
    const int next = index + 1;
    if (next < n) return next;
    // The first three templates teach the game and are played once; with fewer than four
    // templates there is no such part, and the list starts over.
    return n > 3 ? 3 : 0;
}

int GMgr::ThemeIndexFor(int theme) const {
    const ThemeChanger* themes = ThemeChanger::Instance();
    const int n = themes ? themes->MaterialSetCount() : 0;
    if (n <= 0) return ThemeIndex;
    const int group = theme >= 1 ? (theme - 1) / 3 : 0;
    return HalvioMathUtils::Mod(group + 1, n);
}

void GMgr::ResetState() {
    if (eng::Object* mover = grinderStateCameraMover.Get()) {
        eng::Transform& t = mover->GetTransform();
        eng::tween::Manager().Kill(&t);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(eng::Quat::Identity());
    }
    if (eng::Light* light = sceneLight.Get()) {
        eng::tween::Manager().Kill(&light->GetTransform());
        light->GetTransform().SetRotation(eng::Quat::Euler(LIGHT_ROTATION_SORTING_PHASE));
    }
    FinishSpeeder::SetCanOccur(Ctx(), false);
    GodMode = false;
    Lives = kLivesPerLevel;
    grindStarted_ = false;
    if (PlayerController* p = Player.Get()) p->ResetToStart();
    for (Basket* b : {LeftBasket.Get(), RightBasket.Get()})
        if (b) {
            eng::Vec3 pos = b->GetTransform().Position();
            pos.z = kBasketStartZ;
            b->GetTransform().SetPosition(pos);
        }
    LeftBalls.clear();
    RightBalls.clear();
    IncorrectBalls.clear();
    if (CameraFollow* c = cameraFollow.Get()) {
        c->LerpImmediately();
        c->SetEnabled(true);
    }
    PlaceCursorOnPlate();
    Fail = false;
    Finished = false;
}

void GMgr::OnStart() {
    if (PlayerController* p = Player.Get()) p->StartRunning();
}

void GMgr::OnFail() {
    // A finished runner phase cannot be lost, and a lost one is lost once: a second dialog would
    // reload the level twice.
    if (GodMode || Finished || Fail) return;
    Fail = true;
    if (PlayerController* p = Player.Get()) p->Stop();
    DialogMgr::Show<LevelFailedDialog>();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::FAIL, FxPlayMode::FRAME, 1, 1);
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    SendProgression(Ctx(), sdk::ProgressionStatus::Fail, Storage::LevelTotal.Value());
}

void GMgr::ShowLevelCompleted() {
    if (LevelCompletedDialog* d = DialogMgr::CreateAndWait<LevelCompletedDialog>()) {
        d->Initialize();
        d->Show();
    }
}

void GMgr::FinishGameWin(float delay) {
    StartRoutine(FinishGameWinCR(delay));
}

eng::Routine GMgr::FinishGameWinCR(float delay) {
    // The stored progress moves on before the delay: a run that ends now resumes at the next level.
    levelIndex = NextLevelIndex(levelIndex);
    ++levelCounter;
    SaveWin();
    ThemeIndex = ThemeIndexFor(Storage::Theme.Value());

    co_await eng::Seconds(delay);
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    eng::tween::Manager()
        .Sequence()
        .InsertCallback(1.0f,
                        [] {
                            if (AudioManager* audio = AudioManager::Instance())
                                audio->Play(FxType::WIN, FxPlayMode::FRAME, 0.8f, 1);
                            ShowLevelCompleted();
                            VibrationMgr::Vibrate(VibrationType::LightImpact);
                        })
        .SetLink(SelfRef());
    SendProgression(Ctx(), sdk::ProgressionStatus::Complete, Storage::LevelTotal.Value());
}

} // namespace Halvio
