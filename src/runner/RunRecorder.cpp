#include "src/runner/RunRecorder.h"

#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/LevelInfo.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"

#include <algorithm>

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

} // namespace

void RunRecorder::Update(float, float) {
    GMgr* g = GMgr::Instance();
    if (!g) return;
    eng::Object* level = g->CurrentLevel();
    if (level != level_.Get()) {
        level_ = eng::Ref<eng::Object>(level);
        recorded_ = false;
        started_ = false;
    }
    if (!level || recorded_) return;
    PlayerController* p = g->Player.Get();
    if (!started_ && p && p->enableMovement) {
        started_ = true;
        startTime_ = ctx_.GetTime().GameTime();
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
    std::vector<const MovableObject*> wrong;
    for (const auto& m : g->IncorrectBalls)
        if (m && !m->InContainer && std::find(wrong.begin(), wrong.end(), m.Get()) == wrong.end())
            wrong.push_back(m.Get());
    r.wrong = static_cast<int>(wrong.size());
    r.lost = std::max(0, r.total - r.correct - r.wrong);
    r.coins = g->CollectedCoins;
    r.livesLeft = g->Lives;
    r.seconds = started_ ? static_cast<float>(ctx_.GetTime().GameTime() - startTime_) : 0.0f;
    runs_.push_back(std::move(r));
}

} // namespace Halvio
