// One game per data folder: two games writing one save would each overwrite the other's progress
// with their own. The lock is an advisory flock on a file in the data folder, so it goes away with
// the process however it ends (a crash or a kill leaves no stale lock behind). The prefs command
// does not take it: editing a value beside a running game is allowed, the store keeps both safe.
#pragma once

#include <optional>
#include <string>

namespace app {

inline constexpr const char* kLockFileName = "plate-runner.lock";

class InstanceLock {
  public:
    enum class Result { Taken, HeldElsewhere, Unavailable };

    // Tries once, never waits. HeldElsewhere: another process holds it (`error` says which,
    // when it wrote its pid). Unavailable: the lock file cannot be made (read-only folder...);
    // `error` says why and the caller may play on unguarded.
    static Result Acquire(const std::string& dataDir, std::optional<InstanceLock>& lock, std::string& error);

    // Whether a game holds the folder's lock right now (false when there is no lock file).
    static bool HeldByAnother(const std::string& dataDir);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace app
