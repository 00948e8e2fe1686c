#include "src/runner/SimplePlayer.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "src/game/GMgr.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"

#include <cmath>

namespace Halvio {

namespace {
// A ball already beside or behind the plate looks this much farther away than it is.
constexpr float kBehindPenalty = 2.0f;
} // namespace

SimplePlayer::SimplePlayer(eng::Context& ctx) : AutoPlayer(ctx, Mode::CorrectBasket) {}

MovableObject* SimplePlayer::PickBall(GMgr& g, const Geometry& geo, eng::Vec3 plate) const {
    // The nearest ball, as the eye measures it, of those the plate can still get behind.
    MovableObject* best = nullptr;
    float bestDistance = 1e9f;
    for (const auto& ref : g.AllObjects) {
        MovableObject* m = ref.Get();
        if (!m || !OnRoad(*m, geo)) continue;
        const eng::Vec3 b = m->GetTransform().Position();
        if (b.z < geo.minZ + geo.plateHalfZ + geo.ballRadius) continue;
        const float d = std::hypot(b.x - plate.x, b.z - plate.z) + (b.z < plate.z ? kBehindPenalty : 0.0f);
        if (d < bestDistance) {
            bestDistance = d;
            best = m;
        }
    }
    return best;
}

eng::Vec3 SimplePlayer::Decide(GMgr& g, PlayerController& p, const Geometry& geo) {
    const eng::Vec3 plate = p.rb ? p.rb->Position() : p.GetTransform().Position();
    MovableObject* ball = target_.Get();
    if (!ball || !OnRoad(*ball, geo) || ball->GetTransform().Position().z < geo.minZ + geo.plateHalfZ) {
        ball = PickBall(g, geo, plate);
        target_ = eng::Ref<MovableObject>(ball);
        carrying_ = false;
    }
    if (!ball) return {0.0f, 0.0f, p.PlayerRealPosition.z + PlayerController::kStartZ};
    carrying_ = OnFace(*ball, geo, plate);
    return PlanCarry(*ball, geo, plate);
}

void SimplePlayer::Steer(GMgr& g, PlayerController& p, float stepSeconds) {
    const double now = SteerClock();
    if (SteerResumed()) {
        // A new run (or one resumed after a pause): nothing seen before it still stands.
        count_ = 0;
        hasActing_ = false;
        target_ = {};
    }
    CollectWalls(g);
    const Geometry geo = Measure(g, p);
    const eng::Vec3 seen = Decide(g, p, geo);
    if (count_ == kPending) { // more steps than the ring holds within the delay: drop the oldest
        head_ = (head_ + 1) % kPending;
        --count_;
    }
    pending_[(head_ + count_) % kPending] = {now, seen};
    ++count_;
    while (count_ > 0 && now - pending_[head_].at >= kReactionSeconds) {
        acting_ = pending_[head_].target;
        hasActing_ = true;
        head_ = (head_ + 1) % kPending;
        --count_;
    }
    if (!hasActing_) return; // still taking in the track
    DriveTowards(acting_, p, geo, kAimUnitsPerSecond, stepSeconds);
}

} // namespace Halvio
