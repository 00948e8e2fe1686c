/*
 * Floats a pulsing marker over one ball on the first level and turns it to the side that ball
 * belongs to. Update checks its conditions in order each frame: a changed level resets the state,
 * a collected ball or spent time ends the hint until the next change, and a halted run merely
 * hides it. The ball nearest the plate is picked once and then followed.
 */
#include "src/runner/BallHint.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"

#include <cmath>

namespace Halvio {

void BallHint::Awake() {
    Show(false);
}

void BallHint::Show(bool on) {
    showing_ = on;
    // Only the children are switched, so this object itself stays active and Update can show them
    // again.
    for (eng::Transform* child : GetTransform().Children())
        if (child->GetObject().ActiveSelf() != on) child->GetObject().SetActive(on);
}

MovableObject* BallHint::FirstBall() const {
    GMgr* g = RunnerGame::Manager();
    PlayerController* p = g ? g->Player.Get() : nullptr;
    if (!p) return nullptr;
    const eng::Vec3 plate = p->GetTransform().Position();
    MovableObject* best = nullptr;
    float bestDistance = 1e9f;
    for (const auto& ref : g->AllObjects) {
        MovableObject* m = ref.Get();
        if (!m || m->objectType == ObjectType::Coin || m->InContainer || !m->GetObject().ActiveInHierarchy())
            continue;
        const eng::Vec3 b = m->GetTransform().Position();
        // Height is left out, and a ball behind the plate counts like one ahead: 3 across and 4
        // along gives 5.
        const float d = std::hypot(b.x - plate.x, b.z - plate.z);
        if (d < bestDistance) {
            bestDistance = d;
            best = m;
        }
    }
    return best;
}

void BallHint::Update() {
    GMgr* g = RunnerGame::Manager();
    PlayerController* p = g ? g->Player.Get() : nullptr;
    if (!g || !p) return Show(false);
    eng::Object* level = g->CurrentLevel();
    if (level != level_.Get()) {
        // A new level copy: the hint belongs to the first level only, and starts afresh there.
        level_ = eng::Ref<eng::Object>(level);
        done_ = !level || Storage::LevelTotal.Value() != 1;
        ball_ = {};
        shownFor_ = 0.0f;
    }
    if (!done_ && (!g->LeftBalls.empty() || !g->RightBalls.empty())) done_ = true;
    const bool running = p->enableMovement && !g->Finished && !g->Fail;
    // Returning before the timer advances means halted time does not use up showSeconds.
    if (done_ || !running) return Show(false);
    if (!ball_) ball_ = eng::Ref<MovableObject>(FirstBall());
    MovableObject* ball = ball_.Get();
    shownFor_ += Ctx().GetTime().DeltaTime();
    // Finding no ball at all also ends the hint for this level.
    if (!ball || ball->InContainer || shownFor_ > showSeconds) {
        done_ = true;
        return Show(false);
    }
    pointing_ = ball->objectType == ObjectType::Left ? -1.0f : 1.0f;
    GetTransform().SetPosition(ball->GetTransform().Position() + eng::Vec3{0.0f, height, 0.0f});
    // Turned about the vertical rather than mirrored, so the marker's faces keep their winding.
    GetTransform().SetEulerAngles({0.0f, pointing_ < 0.0f ? 180.0f : 0.0f, 0.0f});
    // The wave stays within 0 to 1, so a pulseAmount of 0.2 would scale between 1 and 1.2.
    const float wave = 0.5f + 0.5f * std::sin(shownFor_ * pulsePerSecond * 6.2831853f);
    const float size = 1.0f + pulseAmount * wave;
    GetTransform().SetLocalScale({size, size, size});
    Show(true);
}

} // namespace Halvio
