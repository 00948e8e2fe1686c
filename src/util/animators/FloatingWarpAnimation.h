// A gentle breathing of a picture or label: from before its first frame its x scale plays +1
// relative to the start value over timeX seconds, eased by the asset registry's curve warpX, and
// its y scale the same over timeY with warpY, each restarting endlessly. The curves start and end
// at 0, so each loop returns to the start size and the restart does not jump.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class FloatingWarpAnimation : public eng::Component {
  public:
    float timeX = 1.0f; // seconds
    float timeY = 1.0f;

  protected:
    void Start() override;
};

} // namespace Halvio
