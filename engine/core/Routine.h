// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine Blink(float period) {            // a member function; arguments by value
//       for (;;) { co_await Seconds(period); Toggle(); }
//   }
//   StartRoutine(Blink(0.5f));
//
// Waits (each costs at least until the next frame, even Seconds(0.01f)):
//   Seconds(s)        scaled game time        RealSeconds(s)   unscaled time
//   NextFrame{}       the next frame's routine pass
//   EndOfFrame{}      after rendering this frame
//   NextPhysicsStep{} after the next physics step and its reports
//   WaitUntil(pred)   checked once per frame   WaitWhile(pred)
//   co_await SubRoutine(...)  runs a nested routine and waits for it
//   co_await handle           waits for a routine that is already running
// A Seconds object may be shared by several routines (the game keeps a table of them); each await
// starts its own timer.
//
// Routines are stopped when their owner component is destroyed or its object deactivated; a stop
// from inside the routine itself takes effect when it next suspends.
#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// [SECTION] Waits
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
};
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
};

class RoutineScheduler;
namespace detail {
struct RoutineFrame;
enum class WaitKind { None, Scaled, Real, NextFrame, EndOfFrame, PhysicsStep, Until, While, Routine };
} // namespace detail

// [SECTION] Handles
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool Running() const;
    explicit operator bool() const { return Running(); }

  private:
    friend class RoutineScheduler;
    friend class Routine;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineFrame> f) : frame_(std::move(f)) {}
    std::weak_ptr<detail::RoutineFrame> frame_;

  public:
    // co_await on a running routine.
    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
    const std::weak_ptr<detail::RoutineFrame>& Frame() const { return frame_; }
};

// [SECTION] The coroutine type
class Routine {
  public:
    struct promise_type {
        detail::RoutineFrame* frame = nullptr; // set when started
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(Seconds w);
        std::suspend_always await_transform(RealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(NextPhysicsStep);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        struct ChildAwait {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwait await_transform(Routine child);
        ChildAwait await_transform(const RoutineHandle& running);
    };

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

  private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

namespace detail {
struct RoutineFrame {
    std::coroutine_handle<Routine::promise_type> handle;
    Ref<Component> owner;
    bool hasOwner = false;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    int64_t setFrame = 0;
    std::function<bool()> pred;
    std::weak_ptr<RoutineFrame> awaited;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    RoutineScheduler* scheduler = nullptr;
    ~RoutineFrame();
};
} // namespace detail

// [SECTION] Scheduler (owned by the Context; the frame loop drives it)
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Context& ctx) : ctx_(ctx) {}
    ~RoutineScheduler();

    // owner may be null for engine-level routines that live as long as the context.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    int RunningCount() const;

    // Frame-loop entry points.
    void ResumeAfterPhysicsStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    Context& Ctx() const { return ctx_; }

  private:
    friend struct Routine::promise_type;
    friend class Component;
    void Resume(detail::RoutineFrame& f);
    bool Ready(detail::RoutineFrame& f, detail::WaitKind phase) const;
    void Finish(detail::RoutineFrame& f);
    void ResumeWaitersOf(detail::RoutineFrame& finished);
    void Sweep();
    void ResumePhase(detail::WaitKind phase);

    Context& ctx_;
    std::vector<std::shared_ptr<detail::RoutineFrame>> frames_;
    bool needsSweep_ = false;
    int64_t endOfFramePass_ = 0;
    int64_t physicsPass_ = 0;
};

} // namespace eng
