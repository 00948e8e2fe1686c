/*
 * Runs coroutines in slices across frames. Start moves a coroutine into a shared frame, lists it
 * in frames_ and runs it to its first wait; a co_await that must wait records its condition in
 * that frame through await_transform, and the frame loop's three entry points resume the frames
 * whose condition holds. Finish destroys a suspended coroutine at once but leaves its frame listed
 * until Sweep, so loops over frames_ survive routines that stop others. Handles and waiting
 * parents hold weak references only.
 */
#include "engine/core/Routine.h"

#include "engine/core/Context.h"

#include <algorithm>

namespace eng {

using detail::RoutineFrame;
using detail::WaitKind;

// [SECTION] Handles and the coroutine type

bool RoutineHandle::Running() const {
    // A swept frame no longer locks, so an old or empty handle simply reads as not running.
    auto f = frame_.lock();
    return f && !f->finished;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy(); // never started
}

RoutineFrame::~RoutineFrame() {
    if (handle) handle.destroy();
}

static void SetWait(RoutineFrame* f, WaitKind kind, double until = 0.0) {
    const Time& t = f->scheduler->Ctx().GetTime();
    f->kind = kind;
    f->until = until;
    // Ready compares this with the current frame count, which is why even Seconds(0) lasts until a
    // later frame.
    f->setFrame = t.FrameCount();
}

std::suspend_always Routine::promise_type::await_transform(Seconds w) {
    // The end time is fixed here: Seconds(0.5f) awaited at game time 10.0 stores 10.5.
    SetWait(frame, WaitKind::Scaled, frame->scheduler->Ctx().GetTime().GameTime() + w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RealSeconds w) {
    SetWait(frame, WaitKind::Real, frame->scheduler->Ctx().GetTime().UnscaledTime() + w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    SetWait(frame, WaitKind::NextFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    // Stores the pass number, not a time. ResumeEndOfFrame increments before comparing: a wait set
    // during pass 4 resumes in pass 5, and one set again during pass 5 holds until pass 6.
    SetWait(frame, WaitKind::EndOfFrame, frame->scheduler->endOfFramePass_);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextPhysicsStep) {
    SetWait(frame, WaitKind::PhysicsStep, frame->scheduler->physicsPass_);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    SetWait(frame, WaitKind::Until);
    frame->pred = std::move(w.pred);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    SetWait(frame, WaitKind::While);
    frame->pred = std::move(w.pred);
    return {};
}

Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine child) {
    // The child gets the parent's owner, so losing that owner ends both.
    Component* owner = frame->hasOwner ? frame->owner.Get() : nullptr;
    RoutineScheduler& s = *frame->scheduler;
    RoutineFrame* self = frame;
    RoutineHandle h = s.Start(std::move(child), owner);
    // Either the child ended without suspending or its owner was inactive and it never started;
    // the parent goes on without a wait.
    if (!h.Running()) return {true};
    SetWait(self, WaitKind::Routine);
    self->awaited = h.Frame();
    return {false};
}

Routine::promise_type::ChildAwait Routine::promise_type::await_transform(const RoutineHandle& running) {
    if (!running.Running()) return {true};
    SetWait(frame, WaitKind::Routine);
    frame->awaited = running.Frame();
    return {false};
}

// [SECTION] Scheduler

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.h_) return {};
    // The refused coroutine is still held by the parameter, whose destructor frees it without
    // running its body.
    if (owner && (owner->IsDestroyed() || !owner->GetObject().ActiveInHierarchy())) return {};
    auto f = std::make_shared<RoutineFrame>();
    f->handle = routine.h_;
    routine.h_ = {};
    f->owner = Ref<Component>(owner);
    f->hasOwner = owner != nullptr;
    f->scheduler = this;
    // Must be set before the first resume, since every await_transform reaches the scheduler
    // through it.
    f->handle.promise().frame = f.get();
    frames_.push_back(f);
    RoutineHandle handle{std::weak_ptr<RoutineFrame>(f)};
    Resume(*f);
    return handle;
}

void RoutineScheduler::Resume(RoutineFrame& f) {
    f.running = true;
    f.kind = WaitKind::None;
    f.pred = nullptr;
    f.handle.resume();
    f.running = false;
    // Read error and done before Finish, which destroys the promise along with the coroutine.
    std::exception_ptr error = f.handle.promise().error;
    bool done = f.handle.done();
    if (done || f.stopRequested || error) Finish(f);
    // Leaves before ResumeWaitersOf, so parents of a failed routine continue in a later
    // ResumeFrame, when Ready sees it finished. Thrown during Start of a nested routine, the error
    // surfaces at the parent's co_await.
    if (error) std::rethrow_exception(error);
    if (done) ResumeWaitersOf(f);
}

void RoutineScheduler::ResumeWaitersOf(RoutineFrame& finished) {
    // A parent continues in the same pass its child ends in, as if the child's code were inline.
    for (size_t i = 0; i < frames_.size(); ++i) {
        std::shared_ptr<RoutineFrame> p = frames_[i];
        if (p->finished || p->running || p->kind != WaitKind::Routine) continue;
        if (p->awaited.lock().get() == &finished) Resume(*p);
    }
}

void RoutineScheduler::Finish(RoutineFrame& f) {
    if (f.finished) return;
    f.finished = true;
    f.pred = nullptr;
    // A coroutine may not be destroyed while it executes. The request is noted and finished taken
    // back; Resume calls Finish again once control returns.
    if (f.running) {
        f.stopRequested = true; // destroyed once it suspends
        f.finished = false;
        return;
    }
    auto h = f.handle;
    // Cleared before destroy, because destructors of the coroutine's locals may call back into the
    // scheduler, and ~RoutineFrame must not destroy it twice.
    f.handle = {};
    needsSweep_ = true;
    if (h) h.destroy();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto f = handle.frame_.lock()) Finish(*f);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    if (!owner) return;
    for (size_t i = 0; i < frames_.size(); ++i) {
        auto f = frames_[i];
        if (f->hasOwner && !f->finished && f->owner.Get() == owner) Finish(*f);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < frames_.size(); ++i) {
        auto f = frames_[i];
        Finish(*f);
    }
    Sweep();
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(frames_.begin(), frames_.end(), [](auto& f) { return !f->finished; }));
}

bool RoutineScheduler::Ready(RoutineFrame& f, WaitKind phase) const {
    const Time& t = ctx_.GetTime();
    bool later = t.FrameCount() > f.setFrame;
    switch (phase) {
    case WaitKind::PhysicsStep:
        return f.kind == WaitKind::PhysicsStep && f.until < physicsPass_;
    case WaitKind::EndOfFrame:
        return f.kind == WaitKind::EndOfFrame && f.until < endOfFramePass_;
    default:
        break;
    }
    switch (f.kind) {
    case WaitKind::Scaled:
        // The small tolerance keeps rounding in the summed time from costing an extra frame.
        return later && t.GameTime() + 1e-9 >= f.until;
    case WaitKind::Real:
        return later && t.UnscaledTime() + 1e-9 >= f.until;
    case WaitKind::NextFrame:
        return later;
    case WaitKind::Until:
        return later && f.pred && f.pred();
    case WaitKind::While:
        return later && !(f.pred && f.pred());
    case WaitKind::Routine: {
        auto a = f.awaited.lock();
        // An expired reference means the awaited frame was already swept, which counts as ended.
        return !a || a->finished;
    }
    default:
        return false;
    }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
    // Index loop: resumed routines may start new ones, which are appended and already ran to their
    // first wait.
    size_t count = frames_.size();
    // Routines started during this pass lie beyond count; the second bound is for a StopAll from
    // inside a routine, which shrinks the list.
    for (size_t i = 0; i < count && i < frames_.size(); ++i) {
        // The copy keeps the frame alive if the list reallocates or is swept during Resume.
        std::shared_ptr<RoutineFrame> f = frames_[i];
        if (f->finished || f->running) continue;
        // Ownerless routines also have a null owner; hasOwner tells them from those whose owner is
        // gone.
        if (f->hasOwner) {
            Component* owner = f->owner.Get();
            if (!owner || owner->IsDestroyed() || !owner->GetObject().ActiveInHierarchy()) {
                Finish(*f);
                continue;
            }
        }
        if (Ready(*f, phase)) Resume(*f);
    }
    if (needsSweep_) Sweep();
}

void RoutineScheduler::Sweep() {
    frames_.erase(std::remove_if(frames_.begin(), frames_.end(), [](auto& f) { return f->finished; }),
                  frames_.end());
    needsSweep_ = false;
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
    ++physicsPass_;
    ResumePhase(WaitKind::PhysicsStep);
}
void RoutineScheduler::ResumeFrame() {
    ResumePhase(WaitKind::None);
}
void RoutineScheduler::ResumeEndOfFrame() {
    ++endOfFramePass_;
    ResumePhase(WaitKind::EndOfFrame);
}

// [SECTION] Component conveniences

RoutineHandle Component::StartRoutine(Routine routine) {
    // The routine runs up to its first wait before this returns.
    return Ctx().Routines().Start(std::move(routine), this);
}
void Component::StopRoutine(const RoutineHandle& handle) {
    Ctx().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    Ctx().Routines().StopAllOwnedBy(this);
}

} // namespace eng
