// Watches the coins inside the volume before the finish line: a coin entering adds itself and
// raises canOccur; the first frame with none inside lowers it. Nothing else reads it yet; it is
// kept for the finish line's coin sweep.
#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace Halvio {

class FinishLine;

class FinishCoinChecker : public eng::Component {
  public:
    static constexpr const char* TAG_COIN = "Coin";

    std::vector<eng::Ref<eng::Object>> remainingObjects;
    bool canOccur = false;
    eng::Ref<FinishLine> finishLine;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

  protected:
    void Awake() override;
    void Update() override;
};

} // namespace Halvio
