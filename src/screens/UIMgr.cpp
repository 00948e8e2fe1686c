/*
 * Keeps the HUD in step with the game from three sides: game manager events reset or switch the
 * panels, calls from gameplay refresh the bars, coins and lives, and LateUpdate hides what the
 * current phase does not allow. The phase itself is not stored but worked out from the game
 * manager's flags, the open dialogs and cannonPhase_. Apart from the steering cursor, LateUpdate
 * only hides, so an element appears when its own flow shows it and the phase permits it. Both
 * progress bars remember the last whole percent written, which has to be reset together with the
 * bar.
 */
#include "src/screens/UIMgr.h"
#include "src/screens/ShopDialog.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "sdk/Services.h"
#include "src/devtools/Logs.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/Controls.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"
#include "src/runner/RunnerStartArea.h"
#include "src/screens/ScreenTextAnimation.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Halvio {

namespace {
void SetActive(const eng::Ref<eng::Object>& o, bool active) {
    if (eng::Object* object = o.Get()) object->SetActive(active);
}
void FadeIn(const eng::Ref<eng::CanvasGroup>& group, float seconds) {
    eng::CanvasGroup* g = group.Get();
    if (!g) return;
    // A fade still running on the group would go on writing alpha against the new one. Alpha drops
    // to 0 before the object is activated, so the panel does not flash up at its old opacity.
    eng::tween::Manager().Kill(g);
    g->alpha = 0.0f;
    g->GetObject().SetActive(true);
    eng::tween::Fade(*g, 1.0f, seconds);
}
std::string Percent(float value) {
    // The cast cuts the fraction off, so 0.976 reads 97%.
    return std::to_string(static_cast<int>(value * 100.0f)) + "%";
}
// The coins the player owns as the HUD counts them: picked-up coins show at once, although they
// are paid into the store only at the win (and lost with a failed level).
int CoinsToShow() {
    int coins = Storage::Coins.Value();
    // Leaving out the banked part keeps coins already paid into the store from counting twice: 120
    // stored, 15 collected and 10 of those banked show 125.
    if (const GMgr* gm = GMgr::Instance()) coins += gm->CollectedCoins - gm->BankedCoins();
    return coins;
}
} // namespace

void UIMgr::Awake() {
    SceneSingleton::Awake();
    // Only the copy that became the instance subscribes; a second one would handle each event
    // again.
    if (Instance() != this) return;
    GMgr::OnGameLoaded().Add(*this, [this] { OnGameLoaded(); });
    GMgr::OnGameStateChanged().Add(*this, [this](GameState s) { OnGameStateChanged(s); });
}

// Stops the group's fade before hiding it, so no tween keeps changing the alpha of a hidden panel.
// The alpha stays where it was, which is why FadeIn sets its own starting value.
void UIMgr::HideGroup(const eng::Ref<eng::CanvasGroup>& group) {
    if (eng::CanvasGroup* g = group.Get()) {
        eng::tween::Manager().Kill(g);
        g->GetObject().SetActive(false);
    }
}

// Puts the whole HUD back to the start of a level, whatever phase the last one ended in.
// cannonPhase_ is cleared here, as otherwise CurrentPhase would go on answering Cannon for the new
// level.
void UIMgr::OnGameLoaded() {
    cannonPhase_ = false;
    if (eng::Text* t = levelNumberText.Get())
        t->SetText("Stage " + std::to_string(Storage::LevelTotal.Value()));
    SetActive(menuPanel, true);
    HideGroup(phase1Panel);
    HideGroup(grindPanel);
    HideGroup(phaseCannonPanel);
    // HideCastleProgress switches the bar and its text off one by one, so showing the panel around
    // them would not bring them back.
    if (eng::Slider* s = phaseCannonSlider.Get()) s->GetObject().SetActive(true);
    if (eng::Text* t = phaseCannonText.Get()) t->GetObject().SetActive(true);
    SetActive(cannonCursor, false);
    SetActive(phaseCannonBulletCountPanel, false);
    if (eng::CanvasGroup* g = cannonDragToShootPanel.Get()) {
        g->GetObject().SetActive(false);
        eng::tween::Manager().Kill(g);
        g->alpha = 0.0f;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    // The remembered percents go back with the bars. With 40 still remembered over a bar at 0, a
    // refresh that arrives at 40 percent would skip its write.
    previousPhase1ProgressSliderValue = 0;
    previousPhaseCannonProgressSliderValue_ = 0;
    SetPhase1ProgressValue(0);
    SetPhaseCannonProgressValue(0);
    RefreshCoins();
    SetActive(livesPanel, true);
    RefreshLives();
}

void UIMgr::OnGameStateChanged(GameState state) {
    // Has to be set for the cannon before the next LateUpdate: without it the phase would not be
    // Cannon, and the castle bar faded in below would be hidden again in the same frame.
    cannonPhase_ = state == GameState::CANNON;
    if (state == GameState::RUNNER) {
        HideGroup(phaseCannonPanel);
        HideGroup(phase1Panel);
    } else {
        // Misses no longer count once the runner phase is over.
        SetActive(livesPanel, false);
        HideGroup(phase1Panel);
        // The grinder's hint has had its time; the castle bar takes the top of the screen.
        HideGroup(grindPanel);
        FadeIn(phaseCannonPanel, 0.5f);
        SetActive(phaseCannonBulletCountPanel, true);
    }
}

void UIMgr::ShowPhase1Panel() {
    FadeIn(phase1Panel, kPhase1FadeSeconds);
}

// Starts the run once. The checks come before any change, so a refused tap leaves the menu up and
// can be repeated.
void UIMgr::OnDragToMoveClick() {
    GMgr* gm = GMgr::Instance();
    if (!gm || gm->IsLoading() || gm->Fail || gm->Finished || RunnerGame::DialogsOpen()) return;
    if (const Controls* c = Controls::Instance(); c && c->InputLocked) return;
    // The menu is hidden at the end of a successful start, so a hidden menu means that the run has
    // begun and a second tap must not start it again.
    if (const eng::Object* menu = menuPanel.Get(); menu && !menu->ActiveSelf()) return;
    // The start area judged the level copy when it loaded; a refused one must not run.
    auto areas = GetObject().GetWorld().FindObjectsOfType<RunnerStartArea>();
    // Only the first start area found is asked. A scene without one still starts, through the
    // static StartLevel.
    RunnerStartArea* area = areas.empty() ? nullptr : areas.front();
    if (area && !area->Armed()) return;
    if (area)
        area->OnDragToMoveClick();
    else
        RunnerStartArea::StartLevel(Ctx());
    SetActive(menuPanel, false);
    ShowPhase1Panel();
}

void UIMgr::SkinsButtonClicked() {
    ShopDialog::Open();
}

std::string UIMgr::ScreenshotFileName(double secondsSinceStart) {
    char seconds[32];
    // %g keeps six significant digits and drops trailing zeros: 12.5 gives ss_12.5.png and
    // 1234.567 gives ss_1234.57.png.
    std::snprintf(seconds, sizeof seconds, "%g", secondsSinceStart);
    return std::string("ss_") + seconds + ".png";
}

void UIMgr::Update() {
    const eng::Input* input = Ctx().Find<eng::Input>();
    if (!input || !input->GetKeyDown(eng::Key::B)) return;
    eng::Renderer* renderer = Ctx().Find<eng::Renderer>();
    if (!renderer) return;
    const std::string path =
        renderer->CapturePath(ScreenshotFileName(Ctx().GetTime().RealtimeSinceStartup()));
    std::string error;
    // The capture is of the frame already drawn, so the confirmation never shows in its own shot.
    if (renderer->CaptureToPng(path, &error)) {
        Logs::I("Screenshot saved: " + path);
        ScreenTextAnimation::Animate("Screenshot saved", 0.5f, 0.5f);
    } else {
        Ctx().GetLog().Warning("Screenshot not saved: " + error);
    }
}

void UIMgr::ShowCannonDragToShootPanel() {
    FadeIn(cannonDragToShootPanel, 0.4f);
    if (eng::CanvasGroup* g = cannonDragToShootPanel.Get()) {
        // Set without waiting for the fade, so the panel takes a press while it is still
        // appearing.
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

void UIMgr::HideCastleProgress() {
    if (eng::Slider* s = phaseCannonSlider.Get()) s->GetObject().SetActive(false);
    // The percentage sits beside the bar, not inside it: a lone "100%" would outlive its bar.
    if (eng::Text* t = phaseCannonText.Get()) t->GetObject().SetActive(false);
}

void UIMgr::SetPhase1ProgressValue(float value) {
    if (eng::Slider* s = phase1Slider.Get()) s->SetValue(value);
    if (eng::Text* t = phase1ProgressText.Get()) t->SetText(Percent(value));
}

void UIMgr::SetPhaseCannonProgressValue(float value) {
    if (eng::Slider* s = phaseCannonSlider.Get()) s->SetValue(value);
    if (eng::Text* t = phaseCannonText.Get()) t->SetText(Percent(value));
}

void UIMgr::RefreshPhase1Progress() {
    const GMgr* gm = GMgr::Instance();
    // An empty list would make the division below one by zero.
    if (!gm || gm->AllObjects.empty()) return;
    float x = static_cast<float>(gm->MovedObjects) / static_cast<float>(gm->AllObjects.size());
    // A few stragglers do not keep the bar from filling: of 200 objects, 197 moved is 0.985 and
    // shows 100%, while 195 is 0.975 and shows 97%.
    if (x > 0.98f) x = 1.0f;
    const int p = static_cast<int>(x * 100.0f);
    // Many objects can move within one percent, and the slider and text are left alone until the
    // whole number changes.
    if (p == previousPhase1ProgressSliderValue) return;
    previousPhase1ProgressSliderValue = p;
    SetPhase1ProgressValue(x);
}

void UIMgr::RefreshPhaseCannonProgress() {
    const GMgr* gm = GMgr::Instance();
    const FinishLine* f = gm ? gm->finishLine.Get() : nullptr;
    // A finish line that requires no parts has no meaningful share, and the check also keeps the
    // division from being by zero.
    if (!f || f->CastlePartsRequired <= 0) return;
    float x = static_cast<float>(f->CastlePartsCollected) / static_cast<float>(f->CastlePartsRequired);
    // This also caps the bar when more parts fall than required: 45 of 40 is 1.125 and becomes 1.
    if (x > 0.98f) x = 1.0f;
    const int p = static_cast<int>(x * 100.0f);
    if (p == previousPhaseCannonProgressSliderValue_) return;
    previousPhaseCannonProgressSliderValue_ = p;
    SetPhaseCannonProgressValue(x);
}

void UIMgr::ShowCoins(int coins) {
    if (eng::Text* t = coinsValue.Get()) t->SetText(std::to_string(coins));
}

void UIMgr::RefreshCoins() {
    // A count-up still running would overwrite the exact number with its own steps.
    coinCount_.Kill();
    const int coins = CoinsToShow();
    shownCoins_ = static_cast<float>(coins);
    ShowCoins(coins);
}

void UIMgr::CountCoinsUp() {
    const int target = CoinsToShow();
    // Only a rise is counted. An equal or lower total, such as after coins are lost, is shown at
    // once, which also stops a count that is heading too high.
    if (static_cast<float>(target) <= shownCoins_) {
        RefreshCoins();
        return;
    }
    coinCount_.Kill();
    coinCount_ = eng::tween::Manager()
                     .To([this] { return shownCoins_; },
                         [this](float v) {
                             shownCoins_ = v;
                             ShowCoins(static_cast<int>(std::lround(v)));
                         },
                         static_cast<float>(target), kCoinCountSeconds)
                     .SetLink(eng::Ref<eng::Component>(this));
}

void UIMgr::RefreshLives() {
    const GMgr* gm = GMgr::Instance();
    // Without a game manager the strip shows a full set.
    const int lives = gm ? gm->Lives : GMgr::kLivesPerLevel;
    for (size_t i = 0; i < livesIcons.size(); ++i) {
        eng::Object* icon = livesIcons[i].Get();
        if (!icon) continue;
        // With 2 lives and three icons, icons 0 and 1 are full and icon 2 is empty.
        const bool full = static_cast<int>(i) < lives;
        if (eng::Image* outline = icon->GetComponent<eng::Image>())
            outline->color = full ? lifeFullColor : lifeEmptyColor;
        for (int c = 0; c < icon->GetTransform().ChildCount(); ++c) {
            if (eng::Image* fill = icon->GetTransform().GetChild(c)->GetObject().GetComponent<eng::Image>()) {
                fill->color = full ? lifeFullFillColor : lifeEmptyFillColor;
                // Only the first child with an image is the fill; images on later children keep
                // their colours.
                break;
            }
        }
    }
}

void UIMgr::CannonDragToShootClicked() {
    // The panel is hidden at once, without a fade, before the salvo begins.
    if (eng::CanvasGroup* g = cannonDragToShootPanel.Get()) g->GetObject().SetActive(false);
    if (GMgr* gm = GMgr::Instance()) gm->StartBullets();
}

// Every flag starts as false, so a phase names only what it allows, and a new element stays hidden
// in each phase until it is listed here. The two end phases allow nothing.
HudElements UIMgr::ShownIn(HudPhase phase) {
    HudElements e;
    switch (phase) {
    case HudPhase::Runner:
        e.runnerBar = true;
        e.steeringCursor = true;
        e.cannon = true;
        e.lives = true;
        break;
    case HudPhase::Grinder:
        e.grindPanel = true;
        e.cannon = true;
        break;
    case HudPhase::Cannon:
        e.castleBar = true;
        e.bulletCount = true;
        e.dragToShoot = true;
        e.cannonCursor = true;
        e.cannon = true;
        break;
    case HudPhase::LevelCompleted:
    case HudPhase::LevelFailed:
        break;
    }
    return e;
}

// The order of the tests decides, since several flags can hold at once. A failure outranks
// everything, and the completed dialog is tested before the cannon because cannonPhase_ stays set
// until the next load or state change.
HudPhase UIMgr::CurrentPhase() const {
    const GMgr* gm = GMgr::Instance();
    if (!gm) return HudPhase::Runner;
    if (gm->Fail) return HudPhase::LevelFailed;
    const DialogMgr* dialogs = DialogMgr::Instance();
    const bool dialogOpen = dialogs && dialogs->AreThereActiveDialogs;
    // A won level opens no dialog of its own before the completed one.
    if (gm->Finished && dialogOpen) return HudPhase::LevelCompleted;
    // Comes before the plain Finished test: with both set the answer is Cannon, and Finished alone
    // means that the balls still wait for the grinder.
    if (cannonPhase_) return HudPhase::Cannon;
    if (gm->Finished) return HudPhase::Grinder;
    return HudPhase::Runner;
}

void UIMgr::LateUpdate() {
    // Taken once, so all elements of a frame are judged by the same phase.
    const HudPhase phase = CurrentPhase();
    const HudElements shown = ShownIn(phase);
    // Switches the object off and nothing more: a fade is not stopped and alpha is not put back,
    // which FadeIn does at the next show. Objects already off are left alone.
    auto hideUnless = [](eng::Object* o, bool allowed) {
        if (o && !allowed && o->ActiveSelf()) o->SetActive(false);
    };
    auto groupObject = [](const eng::Ref<eng::CanvasGroup>& g) { return g ? &g->GetObject() : nullptr; };
    hideUnless(groupObject(phase1Panel), shown.runnerBar);
    const GMgr* gm = GMgr::Instance();
    const PlayerController* player = gm ? gm->Player.Get() : nullptr;
    hideUnless(groupObject(grindPanel), shown.grindPanel);
    hideUnless(grindButton.Get(), shown.grindPanel);
    hideUnless(groupObject(phaseCannonPanel), shown.castleBar);
    hideUnless(phaseCannonBulletCountPanel.Get(), shown.bulletCount);
    hideUnless(groupObject(cannonDragToShootPanel), shown.dragToShoot);
    hideUnless(cannonCursor.Get(), shown.cannonCursor);
    hideUnless(livesPanel.Get(), shown.lives);
    // The barrel stands in front of the camera at the finish and would poke into a dialog; the
    // level copy it belongs to is replaced before anyone needs it again.
    const FinishLine* finish = gm ? gm->finishLine.Get() : nullptr;
    if (eng::Transform* barrel = finish ? finish->cannonRotationWrapperSides.Get() : nullptr)
        hideUnless(&barrel->GetObject(), shown.cannon);
    // The dust display is the grinder's: under the completed dialog it showed dimmed through the
    // skin preview. The next level's finish line starts with it off again.
    if (FinishLine* fill = gm ? gm->finishLine.Get() : nullptr;
        fill && phase == HudPhase::LevelCompleted && fill->BowlFillShown())
        fill->ShowBowlFill(false);
    // The steering cursor has no flow of its own that shows it, so it follows the phase both ways;
    // a dialog over the run (tutorial, shop, settings) takes it away too.
    if (eng::RectTransform* cursor = player ? player->CursorImage.Get() : nullptr) {
        const DialogMgr* dialogs = DialogMgr::Instance();
        const bool show = shown.steeringCursor && !(dialogs && dialogs->AreThereActiveDialogs);
        // Compared first, so the cursor is switched only when its state really changes and not on
        // each frame.
        if (cursor->GetObject().ActiveSelf() != show) cursor->GetObject().SetActive(show);
    }
}

} // namespace Halvio
