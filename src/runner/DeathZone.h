// A trigger volume that costs a life for every ball entering it (behind the plate, below the
// road). Coins never cost a life; nothing counts while GodMode is on or once the level failed.
#pragma once

#include "engine/core/Object.h"
#include "src/runner/ZonePosition.h"

namespace Halvio {

class DeathZone : public eng::Component {
  public:
    eng::Ref<eng::Object> particle; // may be absent: then a failing miss fails without the flash
    ZonePosition zonePosition = ZonePosition::DOWN;

    void OnTriggerEnter(eng::Collider& other) override;

  protected:
    void Awake() override;
};

} // namespace Halvio
