// Lets touches hit the graphics of the canvas it sits on. A canvas without one (or with it
// disabled) is drawn but never touched: switch it off to freeze a screen's input during a
// transition.
#pragma once

#include "engine/core/Object.h"

namespace eng {

class GraphicRaycaster : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
