// One loose part of a castle (tag "CastlePart"). It counts once when it lands on the ground around
// the platform, and a dust bullet hitting it makes the castle hit sound.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}

namespace Halvio {

class CastlePart : public eng::Component {
  public:
    static constexpr const char* TAG_DUST = "Dust";
    static constexpr float kMass = 0.6f;

    bool Collected = false;
    eng::Ref<eng::Rigidbody> rb;

    void OnCollisionEnter(const eng::Collision& collision) override;

  protected:
    void Awake() override;
};

} // namespace Halvio
