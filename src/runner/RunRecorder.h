// Keeps one record per runner phase played in this context: the level, whether the phase was
// finished or failed, and where its balls went. It watches the game manager once per frame, so it
// needs no call from the level loop; the report's "runs" array and --levels N read it.
//
// It also logs two lines per level, which outlive a run that is killed (tools/kill_loop.py reads
// them to account for every coin):
//   RunRecorder: levelTotal 4 finished with 30 coins      (the runner phase ended; or "failed")
//   RunRecorder: levelTotal 4 left, won, 31 coins         (the next load replaced it; or "not won")
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "src/runner/RunRecord.h"

#include <vector>

namespace Halvio {

class RunRecorder : public eng::Subsystem {
  public:
    explicit RunRecorder(eng::Context& ctx) : ctx_(ctx) {}
    static RunRecorder& Of(eng::Context& ctx);

    const std::vector<RunRecord>& Runs() const { return runs_; }
    int RunsPlayed() const { return static_cast<int>(runs_.size()); }

    void Update(float deltaTime, float unscaledDeltaTime) override;

  private:
    eng::Context& ctx_;
    std::vector<RunRecord> runs_;
    eng::Ref<eng::Object> level_; // the level copy being watched
    bool recorded_ = false;
    bool started_ = false;
    double startTime_ = 0.0;
    RunRecord atStart_; // the counters taken when the plate first moved
    // The level being watched, as it stands, for the line logged when it is replaced.
    bool watching_ = false;
    int leftLevelTotal_ = 0;
    int leftCoins_ = 0;
    bool leftWon_ = false;
};

} // namespace Halvio
