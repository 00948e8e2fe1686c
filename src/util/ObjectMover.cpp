/*
 * Runs one move at a time: MoveTo records it and Update advances it until it calls the callback.
 */
#include "src/util/ObjectMover.h"

#include "engine/core/Context.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace Halvio {

void ObjectMover::MoveTo(eng::Vec3 position, float time, float delay, std::function<void()> complete) {
    moveDelay = delay;
    targetMovePosition = position;
    currentMoveTime = 0.0f;
    // Keeps the division in Update away from 0; an ordinary frame time then reaches progress 1 at
    // once.
    targetMoveTime = time > 0.0f ? time : 1e-6f;
    startMovePosition = GetTransform().Position();
    moving = true;
    onComplete = std::move(complete);
}

void ObjectMover::Update() {
    if (!moving) return;
    const float dt = Ctx().GetTime().DeltaTime();
    if (moveDelay > 0.0f) {
        // Overshoot is not carried into the move: a delay of 0.05 at dt 0.03 goes to 0.02, then
        // -0.01, and the third frame moves.
        moveDelay -= dt;
        return;
    }
    currentMoveTime = std::min(currentMoveTime + dt, targetMoveTime);
    const float t = currentMoveTime / targetMoveTime;
    const eng::Vec3 d = targetMovePosition - startMovePosition;
    GetTransform().SetPosition({startMovePosition.x + d.x * xCurve.Evaluate(t),
                                startMovePosition.y + d.y * yCurve.Evaluate(t),
                                startMovePosition.z + d.z * zCurve.Evaluate(t)});
    if (t > 0.99f) {
        moving = false;
        // Moved out first: the callback may start the next move.
        if (std::function<void()> done = std::move(onComplete)) {
            // A moved-from std::function has an unspecified value. Clearing it before done() keeps
            // a callback that a nested MoveTo sets.
            onComplete = nullptr;
            done();
        }
    }
}

} // namespace Halvio
