// The main-thread dispatcher: actions queued from any thread run on the main thread at the start
// of its next frame, in the order they were queued.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class Dispatcher {
  public:
    // Safe from any thread.
    void Enqueue(std::function<void()> action);
    // Main thread only. Actions queued while running wait for the next call.
    void RunPending();
    size_t PendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

} // namespace eng
