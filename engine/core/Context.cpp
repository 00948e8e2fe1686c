/*
 * Keeps the list of live contexts, owns the parts of each one and drives its frame. The
 * constructor links the context before it builds anything else, and the destructor takes the parts
 * down while the context can still be reached through Current(). Subsystems are held twice: the
 * vector owns them and sets the hook order, the type map only points at them for lookup.
 */
#include "engine/core/Context.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace eng {

// The newest live context's link; each link knows its older and newer neighbours.
Context::LiveLink* Context::newest_ = nullptr;

Context::LiveLink::LiveLink(Context* self) : self_(self), older_(newest_) {
    if (older_) older_->newer_ = this;
    newest_ = this;
}

// Works from any position: of three live contexts, destroying the middle one joins its neighbours,
// and destroying the newest makes the middle one newest.
Context::LiveLink::~LiveLink() {
    if (older_) older_->newer_ = newer_;
    if (newer_)
        newer_->older_ = older_;
    else
        newest_ = older_;
}

Context::Context(uint64_t seed) : live_(this), random_(seed) {
    routines_ = std::make_unique<RoutineScheduler>(*this);
    world_ = std::make_unique<World>(*this);
    log_.SetFrameSource([this] { return time_.FrameCount(); });
}

Context::~Context() {
    // Objects first: their OnDestroy hooks may still talk to subsystems.
    world_->Clear();
    // Routines stop while the subsystems they may be using are still alive.
    routines_->StopAll();
    // Newest first; each leaves the lookup table before it dies, so a subsystem's destructor that
    // asks for another one finds it alive or not at all, never dangling.
    while (!subsystems_.empty()) {
        Subsystem* s = subsystems_.back().get();
        for (auto it = byType_.begin(); it != byType_.end(); ++it)
            if (it->second == s) {
                // One erase is enough, because AddSubsystem files each subsystem under a single
                // type.
                byType_.erase(it);
                break;
            }
        subsystems_.pop_back();
    }
    world_.reset();
    routines_.reset();
}

Context& Context::Current() {
    if (!newest_) throw std::logic_error("no engine context: create an eng::Context first");
    return *newest_->self_;
}
Context* Context::CurrentOrNull() {
    return newest_ ? newest_->self_ : nullptr;
}

void Context::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s) {
    // Checked before either container changes, so a duplicate leaves the context as it was; the
    // rejected subsystem dies with the parameter.
    if (byType_.count(type)) throw std::logic_error(std::string("subsystem added twice: ") + type.name());
    byType_[type] = s.get();
    subsystems_.push_back(std::move(s));
}

void Context::MissingSubsystem(const char* name) {
    throw std::logic_error(std::string("subsystem not added to the context: ") + name);
}

void Context::Frame(float realDelta) {
    time_.BeginFrame(realDelta);
    dispatcher_.RunPending();
    // This loop and those below go by index and read the size again on each turn, so a hook may
    // add a subsystem: the push could move the vector's storage and break iterators.
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->PollInput();
    world_->RunPendingStarts();

    int steps = 0;
    while (time_.TakeFixedStep(steps)) {
        ++steps;
        time_.BeginFixedStep();
        world_->RunFixedUpdate();
        for (size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->PhysicsStep(time_.FixedDeltaTime());
        routines_->ResumeAfterPhysicsStep();
        time_.EndFixedStep();
        // Inside the loop, so that a component created in one step gets its Start before the
        // FixedUpdate of the next.
        world_->RunPendingStarts();
    }

    world_->RunPendingStarts();
    world_->RunUpdate();
    routines_->ResumeFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
    world_->RunLateUpdate();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->AfterUpdates();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Render();
    routines_->ResumeEndOfFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->EndOfFrame();
    world_->FlushDestroys();
}

void Context::SetClock(std::function<int64_t()> unixMillis, int offsetMinutes) {
    clock_ = std::move(unixMillis);
    clockOffset_ = offsetMinutes;
    // An empty function unpins the clock and brings back system time; the offset is then ignored.
    clockPinned_ = static_cast<bool>(clock_);
}

DateTime Context::UtcNow() const {
    if (clockPinned_) return DateTime::FromUnixMillis(clock_(), 0);
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixMillis(std::chrono::duration_cast<std::chrono::milliseconds>(now).count(), 0);
}

DateTime Context::LocalNow() const {
    if (clockPinned_) return DateTime::FromUnixMillis(clock_(), clockOffset_);
    DateTime utc = UtcNow();
    std::time_t t = static_cast<std::time_t>(utc.UnixMillis() / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // localtime_r is needed only for the zone offset at that instant. tm_gmtoff is in seconds east
    // of UTC, so 7200 becomes 120 minutes.
    return DateTime::FromUnixMillis(utc.UnixMillis(), static_cast<int>(local.tm_gmtoff / 60));
}

} // namespace eng
