// The hand of the cannon's hint: from before its first frame it moves, linearly, to the local
// position of each of handTargets in turn (1 s to the second and third, 0.5 s to every other),
// then starts again from where it began, endlessly.
#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace Halvio {

class MoveToShootTutorialPanel : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Object>> handTargets;
    eng::Ref<eng::Object> hand;

    // Seconds of the move to the target at this index.
    static float MoveSeconds(size_t index) { return index == 1 || index == 2 ? 1.0f : 0.5f; }

  protected:
    void Start() override;
};

} // namespace Halvio
