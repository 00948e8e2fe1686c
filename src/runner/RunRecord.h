// What one runner phase came to: the level, finished or failed, and where its balls went.
#pragma once

#include <string>

namespace Halvio {

struct RunRecord {
    int levelTotal = 0; // Storage.LevelTotal while the phase was played
    std::string level;  // the template's content path
    std::string title;  // the level's LevelInfo: its name and place on the difficulty curve
    int difficulty = 0;
    bool finished = false; // crossed the finish line; false: failed
    int correct = 0;       // balls in their own basket
    int wrong = 0;         // balls that ended in the other basket (each counted once)
    int lost = 0;          // balls in neither basket when the phase ended
    int total = 0;         // balls of the level
    int coins = 0;
    int livesLeft = 0;
    float seconds = 0.0f; // game time from the start of the run to its end
    // Taken when the plate first moves, so a level that leaks bodies or memory into the next shows
    // as a count that climbs from run to run of the same template.
    int physicsBodies = 0;  // rigid bodies the simulation holds
    int physicsObjects = 0; // everything it holds: bodies, static colliders, trigger volumes
    long rssKiB = 0;        // resident memory of the process (0 where the system does not say)
    float CorrectRate() const {
        return total > 0 ? static_cast<float>(correct) / static_cast<float>(total) : 0.0f;
    }
};

} // namespace Halvio
