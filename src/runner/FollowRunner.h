// Keeps a track piece level with the runner point: its body (kinematic) is moved each physics
// step to the plate's PlayerRealPosition.z + offsetZ, x and y unchanged. The level's back death
// zone rides this way just below the bottom of the view, so balls the plate left behind are lost.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}

namespace Halvio {

class FollowRunner : public eng::Component {
  public:
    float offsetZ = 0.0f;

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    eng::Ref<eng::Rigidbody> rb_;
};

} // namespace Halvio
