// The game time before which each VibrationThrottleType refuses its next pulse, kept per engine
// context so that every run and test starts with none.
#pragma once

#include "engine/core/Context.h"
#include "src/services/VibrationThrottleType.h"

#include <map>

namespace Halvio {

class VibrationThrottles : public eng::Subsystem {
  public:
    static VibrationThrottles& Of(eng::Context& ctx);
    std::map<VibrationThrottleType, double> times;
};

} // namespace Halvio
