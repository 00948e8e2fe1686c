// The progress line near the end of the track: counts each object the first time it crosses, and
// once every object of the level has crossed (before the finish) pins the plate's speed for the
// approach to the finish line.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class ProgressTrigger : public eng::Component {
  public:
    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace Halvio
