// The engine context: one object that owns the world, time, random numbers, routines, the log, the
// main-thread dispatcher and every module's subsystem (physics, renderer, audio, input, store,
// tweens, assets). One is created per run and per test; static-style access that game code needs
// goes through Context::Current(), so a test gets a fresh, isolated world by making a new context.
//
// One frame (Frame()):
//   dispatcher actions → subsystems' PollInput
//   Start() of new components
//   while the fixed-step accumulator (scaled time, capped) holds a step of 0.02 s:
//       FixedUpdate hooks → subsystems' PhysicsStep (step, trigger and collision reports)
//       → routines waiting for the step
//   Start() of components created during the steps
//   Update hooks → routines (next frame, timed waits, conditions) → subsystems' Update (tweens)
//   LateUpdate hooks → subsystems' AfterUpdates (the audio queue is flushed here)
//   subsystems' Render → routines waiting for the end of the frame → subsystems' EndOfFrame
//   → deferred destroys
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

// A module's piece of the frame. Hooks run in the order subsystems were added.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual void PollInput() {}
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    virtual void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    virtual void AfterUpdates() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

class Context {
  public:
    explicit Context(uint64_t seed = 1);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The context of the running game or test: the most recently created one still alive. Contexts
    // may die in any order; Current() then falls back to the newest survivor, or to none (Current()
    // throws, CurrentOrNull() is null). Contexts are made and destroyed on the main thread.
    static Context& Current();
    static Context* CurrentOrNull();

    World& GetWorld() { return *world_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return *routines_; }
    Log& GetLog() { return log_; }
    Dispatcher& GetDispatcher() { return dispatcher_; }

    // [Subsystems and services] one instance per type; destroyed in reverse order of adding.
    template <class T, class... Args> T& Add(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *p;
        AddSubsystem(std::type_index(typeid(T)), std::move(p));
        return ref;
    }
    // Registers an already built subsystem under the interface type T.
    template <class T> T& Adopt(std::unique_ptr<T> p) {
        T& ref = *p;
        AddSubsystem(std::type_index(typeid(T)), std::move(p));
        return ref;
    }
    template <class T> T* Find() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> T& Get() const {
        T* p = Find<T>();
        if (!p) MissingSubsystem(typeid(T).name());
        return *p;
    }

    // [Frame] realDelta: seconds since the previous frame (the fixed step when headless).
    void Frame(float realDelta);

    // [Clock] Wall-clock now; tests and headless runs may pin it.
    DateTime UtcNow() const;
    DateTime LocalNow() const;
    void SetClock(std::function<int64_t()> unixMillis, int offsetMinutes = 0);

    // [Quit]
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

  private:
    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s);
    [[noreturn]] static void MissingSubsystem(const char* name);

    // Membership in the list of live contexts, oldest first. The first member, so that it is linked
    // before anything the constructor builds asks for Current() and unlinked last, also when a
    // later member's constructor throws.
    class LiveLink {
      public:
        explicit LiveLink(Context* self);
        ~LiveLink();
        LiveLink(const LiveLink&) = delete;
        LiveLink& operator=(const LiveLink&) = delete;

      private:
        friend class Context;
        Context* self_;
        LiveLink* older_;
        LiveLink* newer_ = nullptr;
    };

    static LiveLink* newest_;

    LiveLink live_;
    Time time_;
    Random random_;
    Log log_;
    Dispatcher dispatcher_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, Subsystem*> byType_;
    std::function<int64_t()> clock_;
    int clockOffset_ = 0;
    bool clockPinned_ = false;
    bool quitRequested_ = false;
};

} // namespace eng
