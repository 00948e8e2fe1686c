// The stretch before the finish line. While the plate's speed rule is off (GodMode after the bonus
// field) it sets the plate's speed: 7 once the last object has left its volume, 4 when the plate
// leaves it with no object inside. With the speed rule on, the next frame overrides both.
#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Context;
}

namespace Halvio {

class FinishSpeeder : public eng::Component {
  public:
    static constexpr float kEmptiedSpeed = 7.0f;
    static constexpr float kPlateLeftSpeed = 4.0f;

    std::vector<eng::Ref<eng::Object>> remainingObjects;

    // Shared by every finish speeder of a context; GMgr clears it when it resets a level.
    static bool CanOccur(eng::Context& ctx);
    static void SetCanOccur(eng::Context& ctx, bool value);

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

  protected:
    void Update() override;
};

} // namespace Halvio
