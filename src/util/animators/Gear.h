// A decoration that keeps turning: each frame rotationWrapper turns about its own axes by
// rotationSpeed (degrees per second) times the frame time.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Halvio {

class Gear : public eng::Component {
  public:
    eng::Vec3 rotationSpeed{};
    eng::Ref<eng::Object> rotationWrapper;

  protected:
    void Update() override;
};

} // namespace Halvio
