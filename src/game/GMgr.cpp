/*
 * Brings the manager up and ticks it each frame. Awake reads the stored playtime and level, looks
 * up the layer numbers and resets the state, so that Start can apply a theme and begin the level
 * load with all of that in place. Update then adds up playtime, saves it about once a second and
 * polls the keyboard. The two events are found through the current context, so reaching them needs
 * no manager instance.
 */
#include "src/game/GMgr.h"

#include "engine/core/Context.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Input.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/Dust.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "src/runner/Basket.h"
#include "src/runner/PlayerController.h"
#include "src/screens/LoadingCanvas.h"
#include "src/screens/ScreenLoadTransition.h"
#include "src/screens/ShopDialog.h"
#include "src/services/GamePool.h"
#include "src/util/HalvioMathUtils.h"

#include <cmath>
#include <string>

namespace Halvio {

namespace {

// Empty tags, used as template arguments so that the two events get distinct ContextEvent
// instantiations.
struct GameLoadedTag {};
struct GameStateChangedTag {};

// "yyyy-MM-dd hh:mm:ss" with a 12-hour clock, as the installation date has always been stored.
std::string InstallationDateText(const eng::DateTime& utc) {
    // Midnight and noon both give 0 here and become 12; hour 15 becomes 3, written as 03. The text
    // has no AM or PM, so 03:00 and 15:00 look alike.
    int hour = utc.Hour() % 12;
    if (hour == 0) hour = 12;
    char hh[3] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), 0};
    return utc.Format("yyyy-MM-dd ") + hh + utc.Format(":mm:ss");
}

} // namespace

// [SECTION] Events
GameEvent<>& GMgr::OnGameLoaded() {
    return ContextEvent<GameLoadedTag>(eng::Context::Current());
}
GameEvent<GameState>& GMgr::OnGameStateChanged() {
    return ContextEvent<GameStateChangedTag, GameState>(eng::Context::Current());
}

// [SECTION] Creation
void GMgr::Awake() {
    SceneSingleton::Awake();
    eng::Context& ctx = Ctx();
    TotalPlaytimeCached = static_cast<float>(Storage::TotalPlaytime.Value());
    adStartTime_ = ctx.LocalNow();
    // The start-up scenes' loading screen has done its work once the main scene is up.
    if (LoadingCanvas* loading = LoadingCanvas::Instance()) ctx.GetWorld().Destroy(loading->GetObject());

    // Store writes report a failure instead of throwing: a date that could not be written stays
    // empty, and the next start writes it.
    if (Storage::USInstallationDate.Value().empty())
        Storage::USInstallationDate.SetValue(InstallationDateText(ctx.UtcNow()));
    Storage::SkinUnlockedPlate[0] = true;

    const int n = static_cast<int>(Levels.size());
    // Only a warning: start-up goes on with fewer templates.
    if (n < 4)
        ctx.GetLog().Warning("GMgr: " + std::to_string(n) +
                             " level templates; the game needs at least four (it repeats from the fourth)");
    levelIndex = levelCounter = Storage::RealLevel.Value();

    // The code that moves balls and grains to these layers does so only for numbers of 0 or more,
    // so an undefined layer leaves an object on its old one.
    layerTmpDustNoCollision_ = eng::LayerMask::NameToLayer("TMPDustNoCollision");
    layerDust_ = eng::LayerMask::NameToLayer("Dust");
    layerObjectsIgnoreCollisions_ = eng::LayerMask::NameToLayer("ObjectsIgnoreCollisions");

    ResetState();
    // Read after ResetState, so what is remembered is the position that the reset leaves behind.
    if (Basket* b = LeftBasket.Get()) leftBasketDefaultLocalPosition_ = b->GetTransform().LocalPosition();
    if (Basket* b = RightBasket.Get()) rightBasketDefaultLocalPosition_ = b->GetTransform().LocalPosition();
    if (ScreenLoadTransition* cover = screenLoadTransition.Get()) cover->ShowImmediately();
}

void GMgr::Start() {
    if (ThemeChanger* themes = ThemeChanger::Instance()) themes->ChangeTheme(ThemeIndex);
    LoadLevel();
}

// [SECTION] Per frame
void GMgr::Update() {
    eng::Time& time = Ctx().GetTime();
    TotalPlaytimeCached += time.DeltaTime();
    // The mark starts at 0, so the first check with a positive time saves at once; each save then
    // moves the mark a second ahead, which keeps the store from being written every frame.
    if (time.GameTime() > nextPlaytimeSave_) {
        nextPlaytimeSave_ = time.TimeF() + 1.0f;
        SaveTotalPlaytime();
    }
    DeveloperKeys();
}

void GMgr::DeveloperKeys() {
    const eng::Input* input = Ctx().Find<eng::Input>();
    if (!input) return;
    eng::Time& time = Ctx().GetTime();
    if (input->GetKeyDown(eng::Key::T))
        time.SetTimeScale(std::fabs(time.TimeScale() - 1.0f) < 0.01f ? 15.0f : 1.0f);
    if (input->GetKeyDown(eng::Key::J)) {
        // The index only counts up and is wrapped here: with 3 sets, successive presses give 0, 1,
        // 2, 0. The count check keeps a zero out of the modulus.
        if (ThemeChanger* themes = ThemeChanger::Instance(); themes && themes->MaterialSetCount() > 0)
            themes->ChangeTheme(HalvioMathUtils::Mod(themeDebugIndex_, themes->MaterialSetCount()));
        ++themeDebugIndex_;
    }
    if (input->GetKeyDown(eng::Key::Q)) FinishRunnerPhase();
    if (input->GetKeyDown(eng::Key::F)) ShowLevelCompleted();
    // Until the HUD's skins button opens it.
    if (input->GetKeyDown(eng::Key::S) && DialogMgr::Instance() && !DialogMgr::Instance()->CurrentDialog())
        ShopDialog::Open();
    if (input->GetKeyDown(eng::Key::D)) {
        if (PlayerController* p = Player.Get()) p->Stop();
        // Must be set before the routine starts, because PrepareCannonPhase gives up while it is
        // false. It also makes a later FinishRunnerPhase return at once.
        Finished = true;
        StartRoutine(PrepareCannonPhase(0));
    }
    if (input->GetKey(eng::Key::Y) && !AllDust.empty()) {
        // Taken off the list even when the reference is dead, so the next frame goes on to the
        // grain before it.
        eng::Ref<Dust> last = AllDust.back();
        AllDust.pop_back();
        if (last) {
            // Detached first, so that a pooled grain does not remain a child of the bowls that
            // carried it.
            last->GetTransform().SetParent(nullptr, true);
            if (GamePool* pool = GamePool::Instance()) pool->Despawn(last->GetObject());
        }
    }
}

} // namespace Halvio
