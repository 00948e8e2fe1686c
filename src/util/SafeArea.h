// The part of a phone's screen that no notch, rounded corner or home indicator covers. The
// platform layer reports no insets, so they follow from the screen's shape: a portrait screen at
// least twice as tall as wide (9:19.5, 9:20) has a camera cut-out at the top and a home indicator
// at the bottom; 9:16, 3:4 and landscape screens use the whole picture.
//
// SafeAreaFitter keeps a UI rectangle on the safe area (anchors at its fractions of the parent, no
// offsets), so what is anchored inside it stays clear of the cut-outs at every screen shape.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/UiTypes.h"

namespace Halvio {

struct SafeArea {
    static constexpr float kTallRatio = 2.0f;          // height / width from which the insets apply
    static constexpr float kTopInsetShare = 0.055f;    // of the height, for the cut-out
    static constexpr float kBottomInsetShare = 0.035f; // of the height, for the home indicator

    // The safe rectangle of a screen of `pixels`, in pixels from its lower-left corner.
    static eng::UiRect Of(eng::Vec2 pixels);
    // The same as fractions (0..1) of the screen: the anchors that cover it.
    static eng::UiRect Fractions(eng::Vec2 pixels);
};

class SafeAreaFitter : public eng::Component {
  protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  public:
    // Sets the anchors from the current screen; cheap when nothing changed.
    void Fit();
};

} // namespace Halvio
