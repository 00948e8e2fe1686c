// Keeps its scene object (made a root if it was not one) alive across scene loads, from its
// creation step on. The start-up scenes put it on the managers that the main scene still needs.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class DDOL : public eng::Component {
  protected:
    void Awake() override;
};

} // namespace Halvio
