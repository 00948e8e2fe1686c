// A button with an active and an inactive look (the shop's buy button: affordable or not), and the
// labels that carry its text in both looks.
#pragma once

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace eng {
class Text;
}

namespace Halvio {

class ColorButton : public eng::Component {
  public:
    eng::Ref<eng::Object> wrapperActive;
    eng::Ref<eng::Object> wrapperInactive;
    std::vector<eng::Ref<eng::Text>> texts;

    // Every label in texts := text.
    void SetText(const std::string& text);
    // wrapperActive shows when active, wrapperInactive otherwise.
    void ToggleActive(bool active);
    bool IsActiveLook() const { return active_; }

  private:
    bool active_ = true;
};

} // namespace Halvio
