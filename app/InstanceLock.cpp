#include "InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

InstanceLock::Result InstanceLock::Acquire(const std::string& dataDir, std::optional<InstanceLock>& lock,
                                           std::string& error) {
    const std::string path = dataDir + "/" + kLockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    // A prefs command looking whether a game runs holds the lock shared for a moment: a few
    // short tries keep that from reading as a second game.
    int rc;
    for (int tries = 0; (rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK && tries < 4;
         ++tries)
        ::usleep(20 * 1000);
    if (rc != 0) {
        const int why = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (why != EWOULDBLOCK) {
            error = path + ": " + std::strerror(why);
            return Result::Unavailable;
        }
        error = "another game is already running on the data folder " + dataDir;
        if (n > 0) error += " (process " + std::string(pid, static_cast<std::size_t>(n)) + ")";
        return Result::HeldElsewhere;
    }
    // Only for the message a second instance prints; a full disk that refuses it changes nothing.
    const std::string self = std::to_string(::getpid());
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, self.data(), self.size(), 0) > 0;
    (void)noted;
    lock.emplace(InstanceLock(fd));
    return Result::Taken;
}

bool InstanceLock::HeldByAnother(const std::string& dataDir) {
    const std::string path = dataDir + "/" + kLockFileName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // releases the shared lock it may have taken
    return held;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace app
