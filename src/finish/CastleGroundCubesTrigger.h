// The ground volume around the castle's platform: each castle part that comes down into it counts
// once towards revealing the diamond.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class CastleGroundCubesTrigger : public eng::Component {
  public:
    static constexpr const char* CASTLE_PART_TAG = "CastlePart";

    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace Halvio
