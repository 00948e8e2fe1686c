/*
 * Watches the game manager frame by frame and condenses a runner phase into one RunRecord. For
 * each level copy, Update resets its flags, stores the start time and counters on the first frame
 * with movement on, and builds the record on the first frame with Finished or Fail set. Coins and
 * outcome are still sampled after that, because the "left" line is logged once the level has been
 * replaced.
 */
#include "src/runner/RunRecorder.h"

#include "engine/physics/PhysicsWorld.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/LevelInfo.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Halvio {

RunRecorder& RunRecorder::Of(eng::Context& ctx) {
    if (RunRecorder* r = ctx.Find<RunRecorder>()) return *r;
    return ctx.Add<RunRecorder>(ctx);
}

namespace {

std::string LevelPath(const GMgr& g) {
    if (g.DEBUG_ALWAYS_CANNON_PHASE) return g.testLevelTemplate.Path();
    if (g.levelIndex >= 0 && g.levelIndex < static_cast<int>(g.Levels.size()))
        return g.Levels[static_cast<size_t>(g.levelIndex)].Path();
    return {};
}

// Linux reports resident pages in /proc; elsewhere the figure is left at 0.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The prefix is six characters long; strtol skips the blanks after it and stops at the unit,
    // so "VmRSS:   51200 kB" gives 51200.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace

void RunRecorder::Update(float, float) {
    GMgr* g = GMgr::Instance();
    if (!g) return;
    eng::Object* level = g->CurrentLevel();
    if (level != level_.Get()) {
        // Logged before the fields below are overwritten, while they still hold the old level's
        // last sampled values.
        if (watching_)
            ctx_.GetLog().Info("RunRecorder: levelTotal " + std::to_string(leftLevelTotal_) + " left, " +
                               (leftWon_ ? "won, " : "not won, ") + std::to_string(leftCoins_) + " coins");
        level_ = eng::Ref<eng::Object>(level);
        watching_ = level != nullptr;
        leftLevelTotal_ = Storage::LevelTotal.Value();
        recorded_ = false;
        started_ = false;
    }
    if (level) {
        // The coins a won level banks are the ones it holds when the next level replaces it.
        leftCoins_ = g->CollectedCoins;
        leftWon_ = g->Finished && !g->Fail;
    }
    if (!level || recorded_) return;
    PlayerController* p = g->Player.Get();
    if (!started_ && p && p->enableMovement) {
        started_ = true;
        startTime_ = ctx_.GetTime().GameTime();
        if (const eng::PhysicsWorld* physics = ctx_.Find<eng::PhysicsWorld>()) {
            atStart_.physicsBodies = physics->BodyCount();
            atStart_.physicsObjects = physics->SimulatedObjectCount();
        }
        atStart_.rssKiB = ResidentKiB();
    }
    if (!g->Finished && !g->Fail) return;
    recorded_ = true;
    RunRecord r;
    // Read before the grinder's tap, which is when a won level raises the stored count.
    r.levelTotal = Storage::LevelTotal.Value();
    r.level = LevelPath(*g);
    if (const LevelInfo* info = level->GetComponent<LevelInfo>()) {
        r.title = info->displayName;
        r.difficulty = info->difficulty;
    }
    r.finished = g->Finished && !g->Fail;
    r.total = static_cast<int>(g->AllObjects.size());
    r.correct = static_cast<int>(g->LeftBalls.size() + g->RightBalls.size());
    // A ball listed twice counts once, and one with InContainer set is not counted as wrong.
    std::vector<const MovableObject*> wrong;
    for (const auto& m : g->IncorrectBalls)
        if (m && !m->InContainer && std::find(wrong.begin(), wrong.end(), m.Get()) == wrong.end())
            wrong.push_back(m.Get());
    r.wrong = static_cast<int>(wrong.size());
    // With 30 balls, 24 correct and 4 wrong, 2 are lost; the floor at 0 keeps the figure from
    // going negative.
    r.lost = std::max(0, r.total - r.correct - r.wrong);
    r.coins = g->CollectedCoins;
    r.livesLeft = g->Lives;
    // startTime_ and atStart_ are not cleared for a new level, so a phase that ends before
    // movement was seen reports zeros instead of the previous run's values.
    r.seconds = started_ ? static_cast<float>(ctx_.GetTime().GameTime() - startTime_) : 0.0f;
    if (started_) {
        r.physicsBodies = atStart_.physicsBodies;
        r.physicsObjects = atStart_.physicsObjects;
        r.rssKiB = atStart_.rssKiB;
    }
    ctx_.GetLog().Info("RunRecorder: levelTotal " + std::to_string(r.levelTotal) + " " +
                       (r.finished ? "finished" : "failed") + " with " + std::to_string(r.coins) + " coins");
    runs_.push_back(std::move(r));
}

} // namespace Halvio
