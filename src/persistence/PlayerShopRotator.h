// Spins the shop's plate preview: each frame the object turns by speed × frame time degrees about
// its local axes.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class PlayerShopRotator : public eng::Component {
  public:
    eng::Vec3 speed{0, 40, 0}; // degrees per second about the local axes

  protected:
    void Update() override;
};

} // namespace Halvio
