/*
 * Turns mouse or first-touch state into the flags TouchDown, IsDragging and TouchUp, and builds
 * swipes and hit tests on them. Tick refreshes the flags, records the press and then runs the
 * swipe check. The hit tests read the flags of the latest Tick, so their answers depend on it
 * having run.
 */
#include "src/runner/Controls.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "src/runner/ControlsPoller.h"
#include "src/startup/PlatformUtils.h"

#include <algorithm>
#include <cmath>

namespace Halvio {

namespace {
// Colliders farther than this along the ray are not hit.
constexpr float kRaycast3DLength = 100.0f;
} // namespace

void Controls::Awake() {
    SceneSingleton::Awake();
    InputLocked = false;
    // Added only when the context has none, so a further Controls in the same context shares the
    // existing poller.
    if (!Ctx().Find<ControlsPoller>()) Ctx().Add<ControlsPoller>();
}

bool Controls::IsDesktop() const {
    return PlatformUtils::isDesktopPlatform();
}

bool Controls::Multitouch() const {
    const eng::Input* in = Ctx().Find<eng::Input>();
    return in && in->TouchCount() > 1;
}

eng::Vec2 Controls::TouchPosition() const {
    // While a step finger is set it overrides the device, for swipes and 2D hit tests too.
    if (hasStepFinger_) return stepFinger_;
    const eng::Input* in = Ctx().Find<eng::Input>();
    if (!in) return {};
    if (IsDesktop()) return in->MousePosition();
    return in->TouchCount() > 0 ? in->GetTouch(0).position : eng::Vec2{};
}

void Controls::Tick() {
    if (InputLocked) return;
    const eng::Input* in = Ctx().Find<eng::Input>();
    if (!in) return;
    if (IsDesktop()) {
        if (in->GetMouseButtonDown(0)) {
            TouchDown = true;
            IsDragging = true;
        } else {
            TouchDown = false;
        }
        if (in->GetMouseButtonUp(0)) {
            TouchUp = true;
            IsDragging = false;
        } else {
            TouchUp = false;
        }
    } else {
        // No finger clears TouchUp as well, so a touch release shows only in a tick that still
        // sees the Ended phase.
        if (in->TouchCount() == 0) {
            TouchDown = TouchUp = IsDragging = false;
        } else {
            // Only the first touch drives the flags; further fingers matter just to Multitouch and
            // the 2D hit test.
            const eng::Touch& t = in->GetTouch(0);
            if (t.phase == eng::TouchPhase::Began) {
                TouchDown = true;
                IsDragging = true;
            } else {
                TouchDown = false;
            }
            // A cancelled touch is no release: the drag stays on until no finger is left.
            if (t.phase == eng::TouchPhase::Ended) {
                TouchUp = true;
                IsDragging = false;
            } else {
                TouchUp = false;
            }
        }
    }
    if (TouchDown) {
        ++pressCount_;
        pressPosition_ = TouchPosition();
    }
    // Must come last, because it reads the press and release flags set above.
    SwipeCheck();
}

// [SECTION] Swipes

int Controls::AddOnSwipeListener(SwipeListener listener) {
    onSwipe_.emplace_back(nextListenerId_, std::move(listener));
    // Ids only count up, so an id that was removed does not come to mean another listener.
    return nextListenerId_++;
}

void Controls::RemoveOnSwipeListener(int id) {
    std::erase_if(onSwipe_, [id](const auto& l) { return l.first == id; });
}

void Controls::ClearOnSwipeListeners() {
    onSwipe_.clear();
    // Forgets a press in progress, so a listener added before its release gets no swipe from it.
    pressSeen_ = false;
}

// Remembers where a press began and, on release, reports the line between the two points to the
// listeners. Without listeners nothing is recorded.
void Controls::SwipeCheck() {
    if (onSwipe_.empty()) return;
    if (TouchDown) {
        firstPressPos = TouchPosition();
        pressSeen_ = true;
    }
    if (!TouchUp) return;
    // A press that began before anyone listened has no start of its own: the stale start of an
    // earlier press would report a swipe nobody made.
    if (!pressSeen_) return;
    pressSeen_ = false;
    secondPressPos = TouchPosition();
    eng::Vec2 d = secondPressPos - firstPressPos;
    // A release on the spot where the press began is a tap, not a swipe.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    swipe_.start = firstPressPos;
    swipe_.end = secondPressPos;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A drag of (10, 40) becomes about (0.24, 0.97) and matches UP. A drag of (30, 40) becomes
    // (0.6, 0.8), which fits no rule below.
    tmp = len > 1e-5f ? eng::Vec2{d.x / len, d.y / len} : eng::Vec2{};
    // Later rules overwrite earlier ones; a diagonal matching none keeps the last direction.
    if (tmp.y > 0 && tmp.x > -0.5f && tmp.x < 0.5f) swipe_.SetDirection(SwipeDirection::UP);
    if (tmp.y < 0 && tmp.x > -0.5f && tmp.x < 0.5f) swipe_.SetDirection(SwipeDirection::DOWN);
    if (tmp.y > -0.5f && tmp.y < 0.5f && tmp.x < 0) swipe_.SetDirection(SwipeDirection::LEFT);
    if (tmp.y > -0.5f && tmp.y < 0.5f && tmp.x > 0) swipe_.SetDirection(SwipeDirection::RIGHT);
    // Copied so a listener may remove itself (or others) while being called.
    auto listeners = onSwipe_;
    for (auto& [id, fn] : listeners)
        fn(swipe_);
}

// [SECTION] Hit tests

Controls::Hit2D Controls::Raycast(eng::Vec2 worldPoint) {
    hit = Hit2D{eng::Physics2D::OverlapPoint(worldPoint), worldPoint};
    return hit;
}

eng::Object* Controls::Raycast3D() {
    // Skips the ray unless a press, drag or release is under way.
    if (!TouchDown && !IsDragging && !TouchUp) return nullptr;
    eng::Camera* cam = eng::Camera::Main(Ctx());
    eng::PhysicsWorld* physics = Ctx().Find<eng::PhysicsWorld>();
    const eng::Input* in = Ctx().Find<eng::Input>();
    if (!cam || !physics || !in) return nullptr;
    eng::Ray ray = cam->ScreenPointToRay(in->MousePosition());
    eng::RaycastHit h;
    if (!physics->Raycast(ray.origin, ray.direction, h, kRaycast3DLength)) return nullptr;
    if (!h.collider) return nullptr;
    return &h.collider->GetObject();
}

bool Controls::Is3DObjectClicked(const eng::Object& gob) {
    eng::Object* o = Raycast3D();
    return o && o->InstanceId() == gob.InstanceId();
}

bool Controls::IsAny3DObjectClicked() {
    return Raycast3D() != nullptr;
}

// Tests the main pointer position first and then, with several fingers down, each touch in turn.
// The bool parameter has no effect.
bool Controls::Is2DObjectClicked(const eng::Object& gob, bool /*THISISFOR2DOBJECTSYOUFOLK*/) {
    if (!TouchDown && !IsDragging) return false;
    eng::Camera* cam = eng::Camera::Main(Ctx());
    if (!cam) return false;
    eng::Vec2 p = TouchPosition();
    eng::Vec3 w = cam->ScreenToWorldPoint(p.x, p.y, 0.0f);
    if (Hit2D h = Raycast({w.x, w.y})) {
        touching = h.collider->GetObject().InstanceId() == gob.InstanceId();
        if (touching) return true;
    } else {
        touching = false;
    }
    const eng::Input* in = Ctx().Find<eng::Input>();
    // A single touch was already covered by the test above.
    if (!in || in->TouchCount() <= 1) return false;
    for (int i = 0; i < in->TouchCount(); ++i) {
        eng::Vec2 tp = in->GetTouch(i).position;
        eng::Vec3 tw = cam->ScreenToWorldPoint(tp.x, tp.y, 0.0f);
        touchPos = {tw.x, tw.y};
        // Raycast also overwrites the member hit, so after the loop it holds the last point
        // tested.
        hit2 = Raycast(touchPos);
        if (hit2 && hit2.collider->GetObject().InstanceId() == gob.InstanceId()) return true;
    }
    return false;
}

} // namespace Halvio
