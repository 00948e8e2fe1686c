// One level of the HUD's three-level progress strip: its icon, its level number and the line that
// joins it to the entry before it.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
} // namespace eng

namespace Halvio {

class ProgressPanel;

class ProgressPanelEntry : public eng::Component {
  public:
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> text;
    eng::Ref<eng::Image> previousLineProgress; // optional: the first entry has none
    eng::Ref<ProgressPanel> panel;

    // toggle: the level is reached (played or being played); current: it is being played. The icon
    // is the panel's mixed picture when current, else blue when reached, else yellow; the line
    // shows exactly when reached.
    void ToggleActive(bool toggle, bool current);
};

} // namespace Halvio
