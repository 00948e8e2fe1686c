/*
 * Forwards the input-polling step to the current Controls, if there is one.
 */
#include "src/runner/ControlsPoller.h"

#include "src/runner/Controls.h"

namespace Halvio {

void ControlsPoller::PollInput() {
    if (Controls* c = Controls::Instance()) c->Tick();
}

} // namespace Halvio
