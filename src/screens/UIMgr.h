// The in-game HUD, in the form the level loop needs now: the stage number and coin count, the
// runner progress bar, the grinder panel with its button, the castle bar and the cannon's
// drag-to-shoot panel, bullet counter and cursor, and the strip of lives left. It follows GMgr::OnGameLoaded
// and OnGameStateChanged; gameplay code refreshes its bars. Every reference is optional.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "src/game/GameState.h"
#include "src/persistence/SceneSingleton.h"

#include <vector>

namespace eng {
class Canvas;
class CanvasGroup;
class Slider;
class Text;
} // namespace eng

namespace Halvio {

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
    // One icon (an object with an Image) per life; the first Lives of them are full.
    eng::Ref<eng::Object> livesPanel;
    std::vector<eng::Ref<eng::Object>> livesIcons;
    eng::Color lifeFullColor = eng::Color::FromBytes(0xFF, 0x5B, 0x6E);
    eng::Color lifeEmptyColor = eng::Color::FromBytes(0x3A, 0x3E, 0x5C, 0x60);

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

  protected:
    void Awake() override;

  private:
    static void HideGroup(const eng::Ref<eng::CanvasGroup>& group);
    int previousPhaseCannonProgressSliderValue_ = 0;
    void ShowCoins(int coins);
    float shownCoins_ = 0.0f;
    eng::TweenHandle coinCount_;
};

} // namespace Halvio
