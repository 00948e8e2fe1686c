// A wind zone: every physics step, each body inside its volume is pushed by `force` (a continuous
// force, so heavier balls drift less). The kinematic plate is not moved by it.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class WindTrigger : public eng::Component {
  public:
    eng::Vec3 force{};

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
};

} // namespace Halvio
