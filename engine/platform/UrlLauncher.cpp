/*
 * Decides whether a link may be opened, builds the opener's command line and starts it as a
 * detached process. IsOpenable and BrowserArgv only look at text, and Spawn does not check links
 * itself, so a caller must run IsOpenable first. Spawn forks twice and waits only for the
 * short-lived middle process, then reads a pipe to learn whether the opener was really started.
 */
#include "engine/platform/UrlLauncher.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace eng {

namespace {
constexpr size_t kMaxUrlLength = 4096;

// Only `s` is lowered, so `prefix` must already be in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool Refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}
} // namespace

bool UrlLauncher::IsOpenable(std::string_view url, std::string* why) {
    if (url.empty()) return Refuse(why, "the link is empty");
    if (url.size() > kMaxUrlLength) return Refuse(why, "the link is longer than 4096 characters");
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return Refuse(why, "only http and https links open in the browser");
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return Refuse(why, "the link has no host");
    for (char ch : url) {
        // Plain char may be signed, and without this cast bytes from 0x80 up would be negative and
        // be refused as control characters.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return Refuse(why, "the link contains a space or a control character");
    }
    return true;
}

std::vector<std::string> UrlLauncher::BrowserArgv(std::string_view url) {
#if defined(__APPLE__)
    return {"open", std::string(url)};
#else
    return {"xdg-open", std::string(url)};
#endif
}

bool UrlLauncher::Spawn(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty() || argv[0].empty()) {
        if (error) *error = "no program to start";
        return false;
    }
    // Everything the child needs is built before fork: after it only async-signal-safe calls.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    // Both ends close on exec, so the opener does not inherit them and a successful exec shows up
    // as end of file on the read end.
    if (pipe2(report, O_CLOEXEC) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        // Saved first, because close may overwrite errno.
        int e = errno;
        close(report[0]);
        close(report[1]);
        if (error) *error = std::string("fork: ") + std::strerror(e);
        return false;
    }
    if (child == 0) {
        // The middle process exits at once so that init adopts the opener.
        setsid();
        pid_t grandchild = fork();
        // The exit status tells the game whether the second fork worked: 1 for failed, 0 for done.
        // _exit skips the exit handlers and stream flushing that belong to the game's process.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        execvp(args[0], args.data());
        int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    // The parent's own write end must go before the read below, or that read would never see end
    // of file.
    close(report[1]);
    int status = 0;
    // Collects the middle process so that it leaves no zombie. A signal may interrupt the wait,
    // which is then repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execErrno = 0;
    ssize_t n;
    // Blocks until the grandchild has either replaced itself with the opener (0 bytes) or sent its
    // errno (a full int).
    while ((n = read(report[0], &execErrno, sizeof execErrno)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "could not start a process for " + argv[0];
        return false;
    }
    if (n == static_cast<ssize_t>(sizeof execErrno)) {
        if (error) *error = argv[0] + ": " + std::strerror(execErrno);
        return false;
    }
    return true;
}

} // namespace eng
