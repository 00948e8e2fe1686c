// The in-game HUD: the start menu (its drag-to-move area starts the level, its skins button opens
// the shop), the stage number and coin count, the runner progress bar, the grinder panel with its
// button, the castle bar and the cannon's drag-to-shoot panel, bullet counter and cursor, and the
// strip of lives left. It follows GMgr::OnGameLoaded and OnGameStateChanged; gameplay code
// refreshes its bars. The references the code needs are checked when the scene loads
// (HudNeeds.h); the lives strip is optional. Developer key B saves a screenshot.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "src/game/GameState.h"
#include "src/persistence/SceneSingleton.h"

#include <string>
#include <vector>

namespace eng {
class Canvas;
class CanvasGroup;
class Slider;
class Text;
} // namespace eng

namespace Halvio {

// What the player is doing, as far as the HUD cares. Every element belongs to one or more of these
// and is hidden in the others, so nothing of one phase lingers into the next.
enum class HudPhase {
    Runner,         // the menu and the run down the track
    Grinder,        // past the finish line, the balls wait for the grinder
    Cannon,         // the bowls at the cannon, the salvo, its aftermath
    LevelCompleted, // the level-completed dialog (and what opens over it)
    LevelFailed,    // the failed dialog, from the miss that lost the last life
};

// Which HUD elements a phase lets show. An element allowed in a phase is not forced on: the flow
// that owns it still fades it in when its moment comes.
struct HudElements {
    bool runnerBar = false;
    bool steeringCursor = false;
    bool grindPanel = false;
    bool castleBar = false;
    bool bulletCount = false;
    bool dragToShoot = false;
    bool cannonCursor = false;
    bool cannon = false; // the cannon's barrel, part of the finish area's scenery
    bool lives = false;  // misses cost lives only on the run
    bool operator==(const HudElements&) const = default;
};

class UIMgr : public SceneSingleton<UIMgr> {
  public:
    // [SECTION] Scene
    eng::Ref<eng::Object> menuPanel;
    eng::Ref<eng::Text> levelNumberText;
    eng::Ref<eng::Text> coinsValue;
    eng::Ref<eng::Canvas> mainCanvas;
    int previousPhase1ProgressSliderValue = 0;
    eng::Ref<eng::CanvasGroup> phase1Panel;
    eng::Ref<eng::Slider> phase1Slider;
    eng::Ref<eng::Text> phase1ProgressText;
    eng::Ref<eng::CanvasGroup> phaseCannonPanel;
    eng::Ref<eng::Slider> phaseCannonSlider;
    eng::Ref<eng::Text> phaseCannonText;
    eng::Ref<eng::CanvasGroup> grindPanel;
    eng::Ref<eng::Object> grindButton;
    eng::Ref<eng::Object> phaseCannonBulletCountPanel;
    eng::Ref<eng::Text> phaseCannonBulletCountText;
    eng::Ref<eng::CanvasGroup> cannonDragToShootPanel;
    eng::Ref<eng::Object> cannonCursor;
    // One icon per life: a disc (its Image is the outline) over which its first child with an
    // Image is the fill. The first Lives of them are full: a bright dot in a white ring; the spent
    // ones are a faint ring around the pill's own dark, so lives left read at a glance.
    eng::Ref<eng::Object> livesPanel;
    std::vector<eng::Ref<eng::Object>> livesIcons;
    eng::Color lifeFullColor = eng::Color::FromBytes(0xFF, 0xFF, 0xFF);
    eng::Color lifeEmptyColor = eng::Color::FromBytes(0xFF, 0xFF, 0xFF, 0x59);
    eng::Color lifeFullFillColor = eng::Color::FromBytes(0xFF, 0x3B, 0x55);
    eng::Color lifeEmptyFillColor = eng::Color::FromBytes(0x23, 0x26, 0x3A);

    // [SECTION] Events of the game manager
    void OnGameLoaded();
    void OnGameStateChanged(GameState state);

    // [SECTION] Panels and bars
    void ShowPhase1Panel();
    void ShowCannonDragToShootPanel();
    void HideCastleProgress();
    void SetPhase1ProgressValue(float value);      // 0..1
    void SetPhaseCannonProgressValue(float value); // 0..1
    // MovedObjects / AllObjects (full above 0.98); rewrites the bar only when its percent changes.
    void RefreshPhase1Progress();
    // CastlePartsCollected / CastlePartsRequired of the level's finish line, the same way.
    void RefreshPhaseCannonProgress();
    // Shows the stored coins plus the level's coins not paid in yet, at once.
    void RefreshCoins();
    // The same value, counted up from the one shown over kCoinCountSeconds (a coin picked up).
    void CountCoinsUp();
    static constexpr float kCoinCountSeconds = 0.35f;
    // Fills the first GMgr.Lives icons of the lives strip and empties the rest.
    void RefreshLives();
    // Bound to the drag-to-shoot panel: starts the salvo.
    void CannonDragToShootClicked();

    // [SECTION] Start menu
    // Bound to the menu's drag-to-move area: the analytics progression start with the stage
    // number, GMgr.OnStart(), then the menu hides and the runner bar fades in over 0.5 s. Nothing
    // while the level is loading or was refused, under the input lock, or once the run began.
    void OnDragToMoveClick();
    // Bound to the menu's skins button: opens the skin shop (until there is one, says so in the log).
    void SkinsButtonClicked();
    static constexpr float kPhase1FadeSeconds = 0.5f;

    // [SECTION] Developer screenshot
    // "ss_" + seconds since start + ".png", in the folder the renderer keeps captures in; a screen
    // text confirms it.
    static std::string ScreenshotFileName(double secondsSinceStart);

    // [SECTION] Phases
    static HudElements ShownIn(HudPhase phase);
    // Read from the game manager and the dialog manager each frame.
    HudPhase CurrentPhase() const;

  protected:
    void Awake() override;
    void Update() override;
    // Hides whatever does not belong to the current phase (after the frame's gameplay, so a
    // routine that showed an element this frame is corrected before anything is drawn).
    void LateUpdate() override;

  private:
    static void HideGroup(const eng::Ref<eng::CanvasGroup>& group);
    int previousPhaseCannonProgressSliderValue_ = 0;
    void ShowCoins(int coins);
    float shownCoins_ = 0.0f;
    eng::TweenHandle coinCount_;
    bool cannonPhase_ = false; // from the CANNON state until the next level load
};

} // namespace Halvio
