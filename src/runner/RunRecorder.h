// Keeps one record per runner phase played in this context: the level, whether the phase was
// finished or failed, and where its balls went. It watches the game manager once per frame, so it
// needs no call from the level loop; the report's "runs" array and --levels N read it.
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Halvio {

struct RunRecord {
    int levelTotal = 0;     // Storage.LevelTotal while the phase was played
    std::string level;      // the template's content path
    std::string title;      // the level's LevelInfo: its name and place on the difficulty curve
    int difficulty = 0;
    bool finished = false;  // crossed the finish line; false: failed
    int correct = 0;        // balls in their own basket
    int wrong = 0;          // balls that ended in the other basket (each counted once)
    int lost = 0;           // balls in neither basket when the phase ended
    int total = 0;          // balls of the level
    int coins = 0;
    int livesLeft = 0;
    float seconds = 0.0f;   // game time from the start of the run to its end
    float CorrectRate() const { return total > 0 ? static_cast<float>(correct) / static_cast<float>(total) : 0.0f; }
};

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
};

} // namespace Halvio
