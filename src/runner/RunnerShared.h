// The few values that every copy of a track component shares (the coins' sound throttle, the
// finish speeders' flag). They live with the engine context, so each run and each test starts
// from the defaults; Of(ctx) adds them on first use.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Object.h"

namespace Halvio {

class RunnerShared : public eng::Subsystem {
  public:
    static RunnerShared& Of(eng::Context& ctx);

    double nextCoinSound = 0.0; // game time after which a coin may sound again
    bool finishSpeederCanOccur = false;

    // The misses of one level copy, told apart for the failed dialog. A new copy (a reload or the
    // next level) starts from zero, so nothing outside the track has to clear them.
    struct MissTally {
        int wrongBasket = 0;
        int fellOff = 0;
    };
    MissTally Misses(const eng::Object* level) const;
    void CountMiss(eng::Object* level, bool wrongBasket);

  private:
    eng::Ref<eng::Object> missLevel_;
    MissTally misses_;
};

} // namespace Halvio
