/*
 * Keeps the reasons to pause as bits in one byte and tells listeners only when that byte turns
 * from zero to non-zero or back.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/platform/Input.h"

#include <algorithm>

namespace eng {

void AppLifecycle::Pause(PauseReason reason) {
    bool was = Paused();
    reasons_ = static_cast<uint8_t>(reasons_ | Bit(reason));
    if (!was) Changed(true);
}

void AppLifecycle::Resume(PauseReason reason) {
    bool was = Paused();
    // With Minimized (1) and Background (4) set the byte is 5; resuming Minimized leaves 4, so the
    // app stays paused and nobody is called.
    reasons_ = static_cast<uint8_t>(reasons_ & ~Bit(reason));
    if (was && !Paused()) Changed(false);
}

int AppLifecycle::AddListener(std::function<void(bool)> listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void AppLifecycle::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
}

void AppLifecycle::Changed(bool paused) {
    // A finger held while the app left would otherwise stay down forever.
    if (paused)
        if (Input* input = ctx_.Find<Input>()) input->CancelAll();
    ctx_.GetLog().Info(paused ? "App paused (in the background)" : "App resumed");
    // A copy: a listener may remove itself.
    auto current = listeners_;
    // Walking the copy means a listener removed during this round is still called once more.
    for (auto& l : current)
        l.fn(paused);
}

} // namespace eng
