#include "src/runner/AutoPlayer.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "src/dialogs/BaseDialog.h"
#include "src/dialogs/DialogBackground.h"
#include "src/dialogs/DialogMgr.h"
#include "src/dialogs/HalvioButton.h"
#include "src/finish/CannonController.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/runner/Basket.h"
#include "src/runner/Controls.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"
#include "src/runner/RunnerStartArea.h"
#include "src/runner/TrackShape.h"
#include "src/startup/PlatformUtils.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Halvio {

namespace {

constexpr int64_t kFinger = 1;
constexpr float kTapCooldownSeconds = 0.67f;   // dialogs animate in for about half a second
constexpr float kPressCooldownSeconds = 0.04f; // between the arming and the press that starts the run
constexpr float kStartPressSeconds = 0.5f;     // a start press not taken by then is tried again
constexpr float kSettleSeconds = 4.0f;         // the longest wait for the balls to come to rest
constexpr float kCannonHoldSeconds = 7.0f;     // one salvo lasts six seconds
constexpr float kCannonRestSeconds = 2.0f;
// Dragging the cannon's cursor onto the gem closes this part of the gap each 1/60 s.
constexpr float kGemCatchPer60th = 0.35f;

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Buttons a player would press to move on; advert and shop buttons are left alone.
int TapPreference(const std::vector<eng::OperationRef>& ops) {
    int best = 1;
    for (const eng::OperationRef& op : ops) {
        if (!op.Operation()) continue;
        std::string_view n = op.Operation()->name;
        // The start panel is never tapped: the bot starts a run with the press it holds into it,
        // once the track has settled, not with a tap that lands while a dialog goes away.
        for (std::string_view avoid :
             {"Double", "Ad", "RV", "Skin", "Shop", "Settings", "Rate", "Star", "Yes", "OnDragToMove"})
            if (n.find(avoid) != std::string_view::npos) return 0;
        for (std::string_view want :
             {"Continue", "Grind", "Claim", "Close", "Hide", "DragToShoot", "CompletePhase1", "CollectGift"})
            if (n.find(want) != std::string_view::npos) best = 2;
    }
    return best;
}

bool Visible(const eng::Transform& t) {
    eng::CanvasGroup::State s = eng::CanvasGroup::Resolve(t);
    return s.alpha > 0.5f && s.blocksRaycasts && s.interactable;
}

} // namespace

AutoPlayer::AutoPlayer(eng::Context& ctx, Mode mode) : ctx_(ctx), mode_(mode) {}

bool AutoPlayer::IsMobile() const {
    return !PlatformUtils::isDesktopPlatform();
}

// [SECTION] The finger

void AutoPlayer::Press(eng::Vec2 at) {
    eng::Input* in = ctx_.Find<eng::Input>();
    if (!in) return;
    if (IsMobile())
        in->Script().TouchDown(kFinger, at);
    else
        in->Script().MouseDown(at);
    finger_ = at;
    holding_ = true;
    if (Controls* c = Controls::Instance()) c->SetStepFinger(at);
}

void AutoPlayer::MoveTo(eng::Vec2 at) {
    eng::Input* in = ctx_.Find<eng::Input>();
    if (!in || !holding_) return;
    if (IsMobile())
        in->Script().TouchMove(kFinger, at);
    else
        in->Script().MouseMove(at);
    finger_ = at;
    if (Controls* c = Controls::Instance()) c->SetStepFinger(at);
}

void AutoPlayer::Release() {
    eng::Input* in = ctx_.Find<eng::Input>();
    if (!in || !holding_) return;
    if (IsMobile())
        in->Script().TouchUp(kFinger, finger_);
    else
        in->Script().MouseUp(finger_);
    holding_ = false;
    if (Controls* c = Controls::Instance()) c->ClearStepFinger();
}

// [SECTION] The frame

bool AutoPlayer::Settled(const GMgr& g) const {
    for (const auto& ref : g.AllObjects) {
        const MovableObject* m = ref.Get();
        if (!m || !m->GetObject().ActiveInHierarchy() || m->objectType == ObjectType::Coin) continue;
        if (const eng::Rigidbody* body = m->Rb.Get(); body && !body->IsKinematic() && !body->IsSleeping())
            return false;
    }
    return true;
}

bool AutoPlayer::Running(const GMgr& g, const PlayerController& p) const {
    return p.enableMovement && !g.Finished && !g.Fail;
}

void AutoPlayer::Update(float, float unscaledDeltaTime) {
    cooldown_ = std::max(0.0f, cooldown_ - unscaledDeltaTime);
    GMgr* g = GMgr::Instance();
    PlayerController* p = g ? g->Player.Get() : nullptr;
    if (!g || !p || g->IsLoading()) {
        Release();
        return;
    }
    const bool running = Running(*g, *p);
    if (!running) aimSet_ = false;
    if (RunnerGame::DialogsOpen() || (!running && g->Finished)) {
        CannonController* cannon = g->cannonController.Get();
        const bool aiming = !RunnerGame::DialogsOpen() && cannon && cannon->ShootingEnabled;
        if (aiming) {
            PlayCannon(unscaledDeltaTime);
            return;
        }
        if (holding_) Release();
        if (cooldown_ <= 0.0f) TapSomething();
        return;
    }
    cannonSeconds_ = 0.0f;
    if (!running) {
        if (!startArea_) {
            auto areas = p->GetObject().GetWorld().FindObjectsOfType<RunnerStartArea>();
            if (!areas.empty()) startArea_ = eng::Ref<RunnerStartArea>(areas.front());
        }
        const bool armed = startArea_ && startArea_->Armed();
        // A press that starts the run is held on into it: letting go and pressing again while
        // the press is on its way would start the run at a different point of the hold's rise
        // depending on the frame rate.
        if (holding_ && startPress_ > 0.0f) {
            startPress_ -= unscaledDeltaTime;
            if (startPress_ > 0.0f) return;
        }
        Release();
        startPress_ = 0.0f;
        // Like a player who looks before dragging, it waits for the balls to settle: then the run
        // starts from the same resting track however long the load and the first frames took.
        if (armed && !Settled(*g) && settleWait_ < kSettleSeconds) {
            settleWait_ += unscaledDeltaTime;
            return;
        }
        if (armed && cooldown_ <= 0.0f && !g->Fail) {
            // Press where the cursor rests on the plate, so finger and cursor move together.
            Press(p->cursorPos);
            cooldown_ = kPressCooldownSeconds;
            startPress_ = kStartPressSeconds;
        }
        return;
    }
    startPress_ = 0.0f;
    settleWait_ = 0.0f;
    if (!holding_ && cooldown_ <= 0.0f) Press(p->cursorPos);
    // The steering itself runs on physics steps.
}

void AutoPlayer::PhysicsStep(float stepSeconds) {
    ++steps_;
    GMgr* g = GMgr::Instance();
    PlayerController* p = g ? g->Player.Get() : nullptr;
    if (!g || !p || g->IsLoading() || !holding_ || RunnerGame::DialogsOpen() || !Running(*g, *p)) return;
    steerResumed_ = lastSteeredStep_ + 1 != steps_;
    lastSteeredStep_ = steps_;
    steerClock_ += stepSeconds;
    Steer(*g, *p, stepSeconds);
}

bool AutoPlayer::TapSomething() {
    eng::World& world = ctx_.GetWorld();
    eng::Vec2 at{};
    int best = 0;
    // With a dialog up, a player answers the dialog: buttons of the screens behind it do not count.
    const DialogMgr* dialogs = DialogMgr::Instance();
    const BaseDialog* dialog = dialogs ? dialogs->CurrentDialog() : nullptr;
    const DialogBackground* background = dialogs ? dialogs->dialogBackground.Get() : nullptr;
    auto consider = [&](eng::Component& c, int preference) {
        if (preference <= best || !c.IsActiveAndEnabled()) return;
        if (dialog && !c.GetTransform().IsChildOf(&dialog->GetTransform()) &&
            !(background && c.GetTransform().IsChildOf(&background->GetTransform())))
            return;
        auto* rect = c.GetObject().GetComponent<eng::RectTransform>();
        if (!rect || !Visible(c.GetTransform())) return;
        eng::UiRect r = rect->ScreenRect();
        if (r.Size().x < 4 || r.Size().y < 4) return;
        best = preference;
        at = r.Center();
    };
    for (eng::Button* b : world.FindObjectsOfType<eng::Button>())
        if (b->IsInteractable()) consider(*b, TapPreference(b->onClick));
    for (eng::EventTrigger* t : world.FindObjectsOfType<eng::EventTrigger>()) {
        // A switched-off button (the late no-thanks choice) is one a player would not press yet.
        if (const auto* b = t->GetObject().GetComponent<HalvioButton>(); b && !b->ButtonEnabled()) continue;
        std::vector<eng::OperationRef> ops;
        for (const auto& e : t->entries)
            if (e.event == eng::PointerEvent::Click || e.event == eng::PointerEvent::Down ||
                e.event == eng::PointerEvent::Up)
                ops.insert(ops.end(), e.operations.begin(), e.operations.end());
        if (!ops.empty()) consider(*t, TapPreference(ops));
    }
    if (best == 0) return false;
    eng::Input* in = ctx_.Find<eng::Input>();
    if (!in) return false;
    if (IsMobile())
        in->Script().Tap(kFinger, at);
    else
        in->Script().Click(at);
    ++taps_;
    cooldown_ = kTapCooldownSeconds;
    return true;
}

void AutoPlayer::PlayCannon(float unscaledDeltaTime) {
    const eng::Screen* screen = ctx_.Find<eng::Screen>();
    const float w = screen ? static_cast<float>(screen->Width()) : 540.0f;
    const float h = screen ? static_cast<float>(screen->Height()) : 960.0f;
    if (!holding_) {
        if (cooldown_ > 0.0f) return;
        Press({w * 0.5f, h * 0.4f});
        // The cannon reads the finger from Input, frame by frame.
        if (Controls* c = Controls::Instance()) c->ClearStepFinger();
        cannonSeconds_ = 0.0f;
        return;
    }
    cannonSeconds_ += unscaledDeltaTime;
    eng::Vec2 gemCursor;
    if (CursorOnGem(gemCursor)) {
        // The hand drags the cursor onto the gem, a fraction of the gap each frame: the castle
        // takes the first shots, the gem the rest once it is out.
        const CannonController* cannon = Cannon();
        const float speed = cannon && cannon->CursorSpeed > 0.0f ? cannon->CursorSpeed : 1.0f;
        const eng::Vec2 gap{gemCursor.x - cannon->cursorPos.x, gemCursor.y - cannon->cursorPos.y};
        const float k = 1.0f - std::pow(1.0f - kGemCatchPer60th, unscaledDeltaTime * 60.0f);
        MoveTo({finger_.x + gap.x * k / speed, finger_.y + gap.y * k / speed});
    } else {
        // A slow sway across the castle spreads the shots over it.
        const float t = cannonSeconds_;
        MoveTo({w * 0.5f + std::sin(t * 1.7f) * w * 0.12f, h * 0.4f + std::sin(t * 0.9f) * h * 0.04f});
    }
    if (Controls* c = Controls::Instance()) c->ClearStepFinger();
    if (cannonSeconds_ > kCannonHoldSeconds) {
        Release();
        cannonSeconds_ = 0.0f;
        cooldown_ = kCannonRestSeconds;
    }
}

CannonController* AutoPlayer::Cannon() const {
    GMgr* g = GMgr::Instance();
    return g ? g->cannonController.Get() : nullptr;
}

// The cursor that sends a shot into the gem, in its castle or risen out of it: the aim point at
// the cannon's aim depth on the line from the muzzle to a point above the gem by the fall of a
// shot over that distance.
bool AutoPlayer::CursorOnGem(eng::Vec2& out) const {
    GMgr* g = GMgr::Instance();
    const FinishLine* f = g ? g->finishLine.Get() : nullptr;
    const CannonController* cannon = Cannon();
    const eng::Camera* cam = eng::Camera::Main(ctx_);
    const eng::PhysicsWorld* physics = ctx_.Find<eng::PhysicsWorld>();
    if (!f || !f->diamond || !f->cannonBulletSpawnPos || !cannon || !cam || !physics ||
        cannon->bulletForce <= 0.0f)
        return false;
    const FinishDiamond& d = *f->diamond;
    const eng::Vec3 gem =
        d.meshRenderer ? d.meshRenderer->GetTransform().Position() : d.GetTransform().Position();
    const eng::Vec3 muzzle = f->cannonBulletSpawnPos->GetTransform().Position();
    const float seconds = (gem - muzzle).Length() / cannon->bulletForce;
    const eng::Vec3 aimAt = gem + eng::Vec3{0, -0.5f * physics->Gravity().y * seconds * seconds, 0};
    eng::Vec3 dir = aimAt - muzzle;
    if (dir.Length() <= 1e-5f) return false;
    dir = dir / dir.Length();
    const eng::Vec3 c = cam->GetTransform().Position();
    const eng::Vec3 fwd = cam->GetTransform().Forward();
    const float along = eng::Dot(dir, fwd);
    if (std::fabs(along) <= 1e-5f) return false;
    const float k = (cannon->raycastZ - eng::Dot(muzzle - c, fwd)) / along;
    const eng::Vec3 screen = cam->WorldToScreenPoint(muzzle + dir * k);
    out = {screen.x, screen.y};
    return true;
}

// [SECTION] Steering

AutoPlayer::Geometry AutoPlayer::Measure(GMgr& g, PlayerController& p) const {
    Geometry geo;
    // The plate's pusher is several boxes: the bot keeps clear of their common extent.
    const eng::Vec3 origin = p.GetTransform().Position();
    float halfX = 0.0f, halfZ = 0.0f;
    for (eng::BoxCollider* box : p.GetObject().GetComponentsInChildren<eng::BoxCollider>()) {
        if (box->IsTrigger()) continue;
        const eng::Vec3 s = box->GetTransform().LossyScale();
        const eng::Vec3 c = box->GetTransform().TransformPoint(box->Center()) - origin;
        halfX = std::max(halfX, std::fabs(c.x) + std::fabs(box->Size().x * s.x) * 0.5f);
        halfZ = std::max(halfZ, std::fabs(c.z) + std::fabs(box->Size().z * s.z) * 0.5f);
    }
    if (halfX > 0.0f) {
        geo.plateHalfX = halfX;
        geo.plateHalfZ = halfZ;
    }
    for (const auto& m : g.AllObjects) {
        if (!m) continue;
        if (auto* sphere = m->GetObject().GetComponent<eng::SphereCollider>()) {
            geo.ballRadius = sphere->Radius();
            break;
        }
    }
    if (eng::Object* level = g.CurrentLevel())
        if (eng::Transform* road = level->GetTransform().Find("Road"))
            if (auto* shape = road->GetObject().GetComponent<TrackShape>())
                geo.roadHalf = shape->size.x * 0.5f;
    geo.basketMinZ = basketMinZ_ + (g.RightBasket ? g.RightBasket->GetTransform().Position().z : 0.0f);
    geo.basketMaxZ = basketMaxZ_ + (g.RightBasket ? g.RightBasket->GetTransform().Position().z : 0.0f);
    geo.minX = p.LeftClamp ? p.LeftClamp->Position().x : -geo.roadHalf;
    geo.maxX = p.RightClamp ? p.RightClamp->Position().x : geo.roadHalf;
    geo.minZ = p.BackClamp ? p.BackClamp->Position().z : -1e9f;
    geo.maxZ = p.FrontClamp ? p.FrontClamp->Position().z : 1e9f;
    return geo;
}

float AutoPlayer::SideOf(const MovableObject& ball) const {
    const float s = ball.objectType == ObjectType::Left ? -1.0f : 1.0f;
    return mode_ == Mode::WrongBasket ? -s : s;
}

bool AutoPlayer::OnRoad(const MovableObject& m, const Geometry& geo) const {
    if (m.InContainer || !m.GetObject().ActiveInHierarchy() || m.objectType == ObjectType::Coin) return false;
    const eng::Vec3 b = m.GetTransform().Position();
    return b.y > -0.35f && std::fabs(b.x) < geo.roadHalf + 0.1f;
}

bool AutoPlayer::Reachable(const MovableObject& m, const Geometry& geo, eng::Vec3 plate) const {
    const eng::Vec3 b = m.GetTransform().Position();
    const float clearZ = geo.plateHalfZ + geo.ballRadius + 0.15f;
    const float across = SideOf(m) * (b.x - plate.x);
    const bool fromBehind = b.z - clearZ - 0.5f >= geo.minZ;
    const bool beside = across > 0.0f && std::fabs(plate.z - b.z) < 1.0f;
    const bool besideBaskets = b.z > geo.basketMinZ + geo.ballRadius && b.z < geo.basketMaxZ - geo.ballRadius;
    return (fromBehind || beside) && besideBaskets && b.z <= geo.maxZ + 8.0f;
}

void AutoPlayer::CollectWalls(GMgr& g) {
    eng::Object* level = g.CurrentLevel();
    if (level == wallsOf_.Get()) return;
    wallsOf_ = eng::Ref<eng::Object>(level);
    walls_.clear();
    // The stretch beside both baskets, relative to the right basket (they ride together).
    basketMinZ_ = -1e9f;
    basketMaxZ_ = 1e9f;
    const float base = g.RightBasket ? g.RightBasket->GetTransform().Position().z : 0.0f;
    for (Basket* basket : {g.LeftBasket.Get(), g.RightBasket.Get()}) {
        if (!basket) continue;
        for (eng::BoxCollider* box : basket->GetObject().GetComponentsInChildren<eng::BoxCollider>()) {
            if (!box->IsTrigger()) continue;
            const eng::Vec3 c = box->GetTransform().TransformPoint(box->Center());
            const float half = std::fabs(box->Size().z * box->GetTransform().LossyScale().z) * 0.5f;
            basketMinZ_ = std::max(basketMinZ_, c.z - half - base);
            basketMaxZ_ = std::min(basketMaxZ_, c.z + half - base);
        }
    }
    eng::Transform* root = level ? level->GetTransform().Find("Walls") : nullptr;
    if (!root) return;
    // Each wall as the segment along its length on the road (walls turn only about y).
    for (TrackShape* shape : root->GetObject().GetComponentsInChildren<TrackShape>()) {
        const eng::Transform& t = shape->GetTransform();
        const eng::Vec3 half = t.Forward() * (shape->size.z * t.LossyScale().z * 0.5f);
        walls_.push_back(t.Position() - half);
        walls_.push_back(t.Position() + half);
    }
}

bool AutoPlayer::SweepBlocked(const MovableObject& ball, const Geometry& geo) const {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float s = SideOf(ball);
    for (size_t i = 0; i + 1 < walls_.size(); i += 2) {
        eng::Vec3 a = walls_[i], c = walls_[i + 1];
        if (a.z > c.z) std::swap(a, c);
        if (b.z < a.z - geo.ballRadius || b.z > c.z + geo.ballRadius) continue;
        const float t = c.z - a.z > 1e-3f ? Clamp((b.z - a.z) / (c.z - a.z), 0.0f, 1.0f) : 0.5f;
        const float wallX = a.x + (c.x - a.x) * t;
        // The wall stands between the ball and the edge it is to go over.
        if (s * (wallX - b.x) > 0.0f) return true;
    }
    return false;
}

bool AutoPlayer::SweepWouldCarryOther(GMgr& g, const MovableObject& ball, const Geometry& geo) const {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float s = SideOf(ball);
    const float band = geo.plateHalfZ + 2.0f * geo.ballRadius + 0.1f;
    for (const auto& ref : g.AllObjects) {
        const MovableObject* c = ref.Get();
        if (!c || c == &ball || !OnRoad(*c, geo) || SideOf(*c) == s) continue;
        const eng::Vec3 p = c->GetTransform().Position();
        // Ahead of the sweep it would be pushed along; behind it, within the plate's span, the
        // pusher's far prong would gather it up.
        const float behind = 2.0f * geo.plateHalfX + geo.ballRadius;
        if (std::fabs(p.z - b.z) < band && s * (p.x - b.x) > -behind) return true;
    }
    return false;
}

bool AutoPlayer::CarryWouldCarryOther(GMgr& g, const MovableObject& ball, const Geometry& geo) const {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float s = SideOf(ball);
    // The pocket takes the plate's width centred on the ball, then heads off forward and to the
    // ball's side: a ball of the other colour is safe only well off to the other side or behind.
    const float clearX = geo.plateHalfX + geo.ballRadius + 0.15f;
    for (const auto& ref : g.AllObjects) {
        const MovableObject* c = ref.Get();
        if (!c || c == &ball || !OnRoad(*c, geo) || SideOf(*c) == s) continue;
        const eng::Vec3 p = c->GetTransform().Position();
        const float ahead = p.z - b.z;
        if (ahead < -(geo.plateHalfZ + 2.0f * geo.ballRadius) || ahead > kCarryLead + 2.0f * geo.ballRadius)
            continue;
        if (s * (p.x - b.x) > -clearX) return true;
    }
    return false;
}

MovableObject* AutoPlayer::PickBall(GMgr& g, const Geometry& geo, eng::Vec3 plate, Handling& how) const {
    how = Handling::Sweep;
    MovableObject* nearest = nullptr;
    float nearestZ = 1e9f;
    for (const auto& ref : g.AllObjects) {
        MovableObject* m = ref.Get();
        if (!m || !OnRoad(*m, geo) || !Reachable(*m, geo, plate)) continue;
        if (const float z = m->GetTransform().Position().z; z < nearestZ) {
            nearestZ = z;
            nearest = m;
        }
    }
    if (!nearest) return nullptr;
    // Among the balls near the front of the queue, the first that can go now: no wall in its way
    // and no ball of the other colour to drag along. A ball whose sweep would drag its neighbour
    // (the two balls of one row, a prong's width apart) is carried in the pocket instead, lined up
    // behind it, clear of the neighbour. If none can go, the nearest is pushed ahead, out of its
    // row or along the wall, until it can.
    const float window = 2.0f * (geo.plateHalfZ + geo.ballRadius) + 1.5f;
    MovableObject* best = nullptr;
    MovableObject* carry = nullptr;
    float bestZ = 1e9f, carryZ = 1e9f;
    for (const auto& ref : g.AllObjects) {
        MovableObject* m = ref.Get();
        if (!m || !OnRoad(*m, geo) || !Reachable(*m, geo, plate)) continue;
        const float z = m->GetTransform().Position().z;
        if (z > nearestZ + window || SweepBlocked(*m, geo)) continue;
        if (z < bestZ && !SweepWouldCarryOther(g, *m, geo)) {
            bestZ = z;
            best = m;
        } else if (z < carryZ && !CarryWouldCarryOther(g, *m, geo)) {
            carryZ = z;
            carry = m;
        }
    }
    if (best) return best;
    if (carry) {
        how = Handling::Carry;
        return carry;
    }
    // Nothing can go cleanly. Push the nearest ball ahead when a wall is in its way; when it is
    // only crowded, sweep it anyway: one ball in the wrong basket costs less than a scramble.
    if (SweepBlocked(*nearest, geo)) how = Handling::Nudge;
    return nearest;
}

eng::Vec3 AutoPlayer::PlanNudge(MovableObject& ball, const Geometry& geo, eng::Vec3 plate) {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float clearZ = geo.plateHalfZ + geo.ballRadius + 0.15f;
    const float behindZ = b.z - clearZ - 0.8f;
    phase_ = Phase::Nudge;
    if (plate.z > b.z - clearZ && std::fabs(plate.x - b.x) > 0.3f) return {plate.x, 0.0f, behindZ};
    if (std::fabs(plate.x - b.x) > 0.3f) return {b.x, 0.0f, std::min(behindZ, plate.z + 0.5f)};
    // Straight from behind: the ball rolls ahead, out of the row it shares.
    return {b.x, 0.0f, b.z + 2.5f};
}

eng::Vec3 AutoPlayer::PlanFor(MovableObject& ball, const Geometry& geo, eng::Vec3 plate) {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float s = SideOf(ball);
    const float sepX = geo.plateHalfX + geo.ballRadius + 0.2f;
    const float pushX = Clamp(b.x - s * sepX, geo.minX, geo.maxX);
    const float clearZ = geo.plateHalfZ + geo.ballRadius + 0.15f;
    const float behindZ = b.z - clearZ - 0.8f;
    const float across = s * (b.x - plate.x); // > 0: the plate is on the far side
    const bool farSide = across >= sepX - 0.3f || (across > 0.0f && std::fabs(plate.x - pushX) < 0.15f);
    const bool level = std::fabs(plate.z - b.z) < geo.plateHalfZ + geo.ballRadius;

    if (phase_ == Phase::Sweep && across > -0.2f && std::fabs(plate.z - b.z) < 1.5f)
        return {s * (geo.roadHalf + 2.5f), 0.0f, b.z};
    if (farSide) {
        phase_ = level ? Phase::Sweep : Phase::Approach;
        if (phase_ == Phase::Sweep) return {s * (geo.roadHalf + 2.5f), 0.0f, b.z};
        return {pushX, 0.0f, b.z};
    }
    phase_ = Phase::Align;
    // Cross over only from behind the ball, or the plate would knock it the wrong way.
    if (plate.z > b.z - clearZ) return {plate.x, 0.0f, behindZ};
    return {pushX, 0.0f, std::min(behindZ, plate.z + 0.5f)};
}

bool AutoPlayer::OnFace(const MovableObject& ball, const Geometry& geo, eng::Vec3 plate) const {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float ahead = b.z - plate.z;
    return std::fabs(b.x - plate.x) < geo.plateHalfX && ahead > 0.0f &&
           ahead < geo.plateHalfZ + geo.ballRadius + 0.3f;
}

eng::Vec3 AutoPlayer::PlanCarry(const MovableObject& ball, const Geometry& geo, eng::Vec3 plate) const {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float s = SideOf(ball);
    if (!OnFace(ball, geo, plate)) {
        const bool lined = std::fabs(b.x - plate.x) < geo.plateHalfX * 0.5f;
        const float behind = b.z - geo.plateHalfZ - geo.ballRadius - 0.3f;
        if (!lined && plate.z > behind - 0.5f) return {b.x, 0.0f, behind - 0.5f};
        return {b.x, 0.0f, lined ? b.z + 1.0f : behind};
    }
    // Forward as much as sideways, so the face keeps pressing on the ball.
    if (SweepBlocked(ball, geo)) return {b.x + s * 0.3f, 0.0f, b.z + kCarryLead};
    return {b.x + s * kCarryLead, 0.0f, b.z + kCarryLead};
}

eng::Vec3 AutoPlayer::PlanPocket(const MovableObject& ball, const Geometry& geo, eng::Vec3 plate) const {
    const eng::Vec3 b = ball.GetTransform().Position();
    const float s = SideOf(ball);
    // Where the ball sits in the pocket: against the back's face, between the prongs.
    const float seat = b.z - kPocketSeat;
    const bool inPocket = std::fabs(b.x - plate.x) < kPocketHalfWidth && b.z - plate.z > 0.1f &&
                          b.z - plate.z < geo.plateHalfZ + geo.ballRadius * 0.5f;
    // Level with the ball, sideways: the prong behind it pushes it over the edge while the one
    // ahead of it keeps it from rolling on.
    if (inPocket) return {s * (geo.roadHalf + 2.5f), 0.0f, seat};
    const bool lined = std::fabs(b.x - plate.x) < 0.3f;
    const float behind = seat - geo.plateHalfZ - 0.5f;
    if (!lined && plate.z > behind) return {plate.x, 0.0f, behind - 0.3f};
    return {b.x, 0.0f, lined ? seat : behind};
}

void AutoPlayer::Steer(GMgr& g, PlayerController& p, float stepSeconds) {
    eng::Camera* cam = eng::Camera::Main(ctx_);
    if (!cam) return;
    CollectWalls(g);
    const Geometry geo = Measure(g, p);
    const eng::Vec3 plate = p.rb ? p.rb->Position() : p.GetTransform().Position();

    // Stick with the ball in hand until it is dealt with: a sweep runs to the edge, a push ahead
    // runs two units; a ball still being lined up is dropped as soon as it cannot go.
    MovableObject* ball = ball_.Get();
    bool keep = ball && OnRoad(*ball, geo) && Reachable(*ball, geo, plate);
    if (keep && handling_ == Handling::Nudge) {
        keep = ball->GetTransform().Position().z < nudgeFromZ_ + 2.0f;
    } else if (keep && handling_ == Handling::Sweep && phase_ != Phase::Sweep) {
        keep = !SweepBlocked(*ball, geo) && !SweepWouldCarryOther(g, *ball, geo);
    } else if (keep && handling_ == Handling::Carry) {
        // A wall come up beside it, a neighbour come into the way, or a pocket that has taken too
        // long (the ball rolled off the face): choose afresh.
        keep = !SweepBlocked(*ball, geo) && !CarryWouldCarryOther(g, *ball, geo) &&
               SteerClock() - handlingSince_ < kPocketSeconds;
    }
    if (!keep) {
        Handling how = Handling::Sweep;
        MovableObject* pick = PickBall(g, geo, plate, how);
        if (pick != ball || how != handling_) phase_ = Phase::Align;
        ball = pick;
        handling_ = how;
        if (ball && how == Handling::Nudge) nudgeFromZ_ = ball->GetTransform().Position().z;
        handlingSince_ = SteerClock();
    }
    ball_ = eng::Ref<MovableObject>(ball);

    const eng::Vec3 target = !ball ? eng::Vec3{0.0f, 0.0f, p.PlayerRealPosition.z + PlayerController::kStartZ}
                             : handling_ == Handling::Nudge ? PlanNudge(*ball, geo, plate)
                             : handling_ == Handling::Carry ? PlanPocket(*ball, geo, plate)
                                                            : PlanFor(*ball, geo, plate);
    DriveTowards(target, p, geo, kAimUnitsPerSecond, stepSeconds);
}

void AutoPlayer::DriveTowards(eng::Vec3 target, PlayerController& p, const Geometry& geo,
                              float aimUnitsPerSecond, float stepSeconds) {
    eng::Camera* cam = eng::Camera::Main(ctx_);
    if (!cam) return;
    const eng::Vec3 plate = p.rb ? p.rb->Position() : p.GetTransform().Position();
    target.x = Clamp(target.x, geo.minX - 3.0f, geo.maxX + 3.0f);
    target.z = Clamp(target.z, geo.minZ, geo.maxZ);
    if (!aimSet_) {
        aim_ = eng::Vec3{plate.x, 0.0f, plate.z};
        aimSet_ = true;
    }
    const eng::Vec3 step = target - aim_;
    const float stepLen = std::sqrt(step.x * step.x + step.z * step.z);
    // The plate runs faster with every level; a hand that keeps up with it drags faster too.
    const float hand = std::max(1.0f, p.permanentSpeedMultiplier);
    const float maxStep = aimUnitsPerSecond * hand * stepSeconds;
    aim_ = stepLen > maxStep ? aim_ + step * (maxStep / stepLen) : target;

    const eng::Vec3 screenPoint = cam->WorldToScreenPoint(aim_);
    // The cursor still owes the finger movement no physics step has applied yet.
    const eng::Vec2 pending{finger_.x - p.prevTouchPos.x, finger_.y - p.prevTouchPos.y};
    const eng::Vec2 cursorSoon = p.cursorPos + pending * p.CursorSpeed;
    eng::Vec2 want =
        (eng::Vec2{screenPoint.x, screenPoint.y} - cursorSoon) * (1.0f / std::max(0.05f, p.CursorSpeed));
    const eng::Screen* screen = ctx_.Find<eng::Screen>();
    const float w = screen ? static_cast<float>(screen->Width()) : 540.0f;
    const float h = screen ? static_cast<float>(screen->Height()) : 960.0f;
    const float len = std::sqrt(want.x * want.x + want.y * want.y);
    const float maxPixels = kMaxFingerHeightsPerSecond * h * stepSeconds * hand;
    if (len > maxPixels) want = want * (maxPixels / len);
    eng::Vec2 next = finger_ + want;
    next.x = Clamp(next.x, 1.0f, w - 1.0f);
    next.y = Clamp(next.y, 1.0f, h - 1.0f);
    MoveTo(next);
}

} // namespace Halvio
