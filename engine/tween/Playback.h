// Internal to engine/tween: the timing and control state shared by tween and timeline slots.
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/TweenControls.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace eng::tween::detail {

inline constexpr uint32_t kNoParent = UINT32_MAX;

enum class State : uint8_t { Free, Running, Completed, Killed };

struct Playback {
    // Bumped when the slot's tween dies and when the slot is freed, so old handles stop matching.
    uint32_t generation = 1;
    // Bumped on every jump that a running update must not paper over (kill, finish, restart):
    // code that calls user callbacks compares it before touching the slot again.
    uint32_t version = 0;
    uint32_t parent = kNoParent; // owning timeline's slot when nested
    uint64_t serial = 0;         // order of making; operations by target skip what they made
    State state = State::Free;
    LoopType loopType = LoopType::Restart;
    TweenUpdate update = TweenUpdate::Scaled;
    bool paused = false;
    bool started = false;  // tween: start values read; timeline: entries laid out
    bool rendered = false; // drawn at least once at `position`
    bool nested = false;
    bool advanced = false; // has been updated as a root (then it can no longer join a timeline)
    bool autoKill = true;
    bool linkedObject = false;
    bool linkedComponent = false;
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f; // one loop, seconds
    double delayLeft = 0.0;
    double position = 0.0; // seconds into the loops, delay excluded
    const void* target = nullptr;
    // Hot and cold apart: the fields above and the two callbacks checked every frame come first,
    // so a frame touches as few cache lines per tween as possible.
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    Ref<Object> linkObject;
    Ref<Component> linkComponent;

    bool Alive() const { return state == State::Running || state == State::Completed; }
    bool Endless() const { return loops < 0; }
    double Total() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    bool LinksAlive() const {
        if (linkedObject) {
            Object* o = linkObject.Get();
            if (!o || o->IsDestroyed()) return false;
        }
        if (linkedComponent) {
            Component* c = linkComponent.Get();
            if (!c || c->IsDestroyed()) return false;
        }
        return true;
    }
    // Drops everything user-supplied so captures die now rather than when the slot is reused.
    void ClearPlayback() {
        linkObject.Reset();
        linkComponent.Reset();
        onComplete = nullptr;
        onUpdate = nullptr;
        onStepComplete = nullptr;
        onKill = nullptr;
        target = nullptr;
        parent = kNoParent;
    }
};

} // namespace eng::tween::detail
