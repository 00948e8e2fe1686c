// The feel every tappable control of the game shares: the element shrinks to minScale in 0.1 s
// while the finger is down, springs back on release, and its action (bound to the pointer-up entry
// of the HalvioButtonEventTrigger on the same element) fires only when the finger is lifted inside
// the button plus kTouchTolerance pixels per side, without having been dragged out of it first.
// Nothing reacts while Controls' input lock is set.
//
// Hooks in order: Awake (fetches the rect and the trigger, adds the press reaction to the
// trigger's pointer-down entry, picks the object to scale), Update (cancel on drag-out, spring
// back on release), OnDestroy (stops the scale tweens without completing them).
//
// Sections: [Template] [State] [Press]
#pragma once

#include "engine/core/Object.h"

namespace eng {
class RectTransform;
}

namespace Halvio {

class HalvioButtonEventTrigger;

// A button whose visible part is a child or another element scales that object instead.
struct CustomGobToScaleToggle {
    bool Enabled = false;
    eng::Ref<eng::Object> gobToScale;
};

class HalvioButton : public eng::Component {
  public:
    // [SECTION] Template
    CustomGobToScaleToggle ScaleCustomObject;
    bool DontScaleOnClick = false;

    static constexpr float minScale = 0.9f; // while pressed
    static constexpr float maxScale = 1.0f; // at rest
    static constexpr float kScaleSeconds = 0.1f;
    // Added to the button's size in screen pixels at the press: half of it on each side.
    static constexpr float kTouchTolerance = 30.0f;

    // [SECTION] State
    // Off: a press neither shrinks the button nor measures it, so IsDown stays false. The release
    // is still judged by the trigger (with the size of the last accepted press), so a handler
    // that must not run twice keeps its own guard.
    bool ButtonEnabled() const { return buttonEnabled_; }
    void SetButtonEnabled(bool enabled) { buttonEnabled_ = enabled; }
    bool IsDown() const { return isDown_; }
    void SetIsDown(bool down) { isDown_ = down; }
    // The hit rectangle's size in screen pixels, measured at the last accepted press (0 before).
    float WidthOnTouchDownScaled() const { return widthOnTouchDownScaled_; }
    float HeightOnTouchDownScaled() const { return heightOnTouchDownScaled_; }
    // The object whose x and y scale the press animates (null: no scaling).
    eng::Object* GobToScale() const { return gobToScale_.Get(); }

    // [SECTION] Press
    // The press reaction; the trigger runs it from its pointer-down entry.
    void EventTrigger_PointerDown();
    // Whether Controls' touch lies in the hit rectangle: centred on the button's pivot as it is
    // now, sized as it was at the press. All four edges count as inside.
    bool IsTouchInBounds() const;
    // A do-nothing target for UI bindings.
    void EmptyFunction();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Cancel();
    void ScaleTo(float scale);
    float CanvasScale() const;

    eng::Ref<eng::Object> gobToScale_;
    eng::Ref<eng::RectTransform> rt_;
    eng::Ref<HalvioButtonEventTrigger> eventTrigger_;
    bool buttonEnabled_ = true;
    bool isDown_ = false;
    float widthOnTouchDownScaled_ = 0.0f;
    float heightOnTouchDownScaled_ = 0.0f;
};

} // namespace Halvio
