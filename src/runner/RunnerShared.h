// The few values that every copy of a track component shares (the coins' sound throttle, the
// finish speeders' flag). They live with the engine context, so each run and each test starts
// from the defaults; Of(ctx) adds them on first use.
#pragma once

#include "engine/core/Context.h"

namespace Halvio {

class RunnerShared : public eng::Subsystem {
  public:
    static RunnerShared& Of(eng::Context& ctx);

    double nextCoinSound = 0.0; // game time after which a coin may sound again
    bool finishSpeederCanOccur = false;
};

} // namespace Halvio
