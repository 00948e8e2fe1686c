// The bonus field before the finish: the plate crossing it turns GodMode on for the rest of the
// level (no more misses count and the plate's speed rule stops) and sets off its effects. Once.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class BonusField : public eng::Component {
  public:
    bool used = false;
    eng::Ref<eng::Object> particle1; // objects with a ParticleSystem
    eng::Ref<eng::Object> particle2;

    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace Halvio
