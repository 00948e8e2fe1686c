// The grinder's mouth: every collider that stays in its trigger volume is handed to the game
// manager, which makes it vanish. A ball entering it raises a puff of dust at the mouth.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class GrindFinishTrigger : public eng::Component {
  public:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
};

} // namespace Halvio
