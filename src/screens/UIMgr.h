// The in-game HUD, in the form the level loop needs now: the stage number and coin count, the
// runner progress bar, the grinder panel with its button, the castle bar and the cannon's
// drag-to-shoot panel, bullet counter and cursor. It follows GMgr::OnGameLoaded and
// OnGameStateChanged; gameplay code refreshes its bars. Every reference is optional.
#pragma once

#include "src/game/GameState.h"
#include "src/persistence/SceneSingleton.h"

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
    void RefreshCoins();
    // Bound to the drag-to-shoot panel: starts the salvo.
    void CannonDragToShootClicked();

  protected:
    void Awake() override;

  private:
    static void HideGroup(const eng::Ref<eng::CanvasGroup>& group);
    int previousPhaseCannonProgressSliderValue_ = 0;
};

} // namespace Halvio
