// Runs Controls' per-frame update right after the platform's input is polled, before the physics
// steps and every Update, so the plate's physics step and the cannon's Update read one frame's
// flags. Added to the context by the first Controls; it does nothing while there is none.
#pragma once

#include "engine/core/Context.h"

namespace Halvio {

class ControlsPoller : public eng::Subsystem {
  public:
    void PollInput() override;
};

} // namespace Halvio
