// One generated button of the developer panel: its label and the button that runs its operation.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
} // namespace eng

namespace Halvio {

class HalvioDeveloperButton : public eng::Component {
  public:
    eng::Ref<eng::Text> text;
    eng::Ref<eng::Button> button;
};

} // namespace Halvio
