// The finish line's plate crossing: the plate entering the finish line's trigger volume ends the
// runner phase (GMgr::FinishRunnerPhase ignores repeated crossings). It sits beside FinishLine.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class FinishLineTrigger : public eng::Component {
  public:
    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace Halvio
