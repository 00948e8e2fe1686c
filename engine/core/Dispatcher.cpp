/*
 * Callers append under the lock, while RunPending swaps the whole batch out and runs it unlocked,
 * so an action can call Enqueue without deadlocking on the mutex.
 */
#include "engine/core/Dispatcher.h"

namespace eng {

void Dispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void Dispatcher::RunPending() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        running_.swap(queue_);
    }
    for (auto& a : running_)
        a();
    running_.clear();
}

size_t Dispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace eng
