// The sdk runtime as it behaves without an engine context (see sdk/SdkRuntime.h): lines to
// stderr, the system clock, frame 0. The ThreadSanitizer build links this instead of the engine's
// context, which it cannot build; callbacks go through the dispatcher the service was given.
#include "sdk/SdkRuntime.h"

#include <chrono>
#include <cstdio>

namespace sdk {

void LogLine(eng::LogLevel, std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

eng::DateTime UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return eng::DateTime::FromUnixMillis(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string FormatTimestamp(const eng::DateTime& when) {
    return when.ToUtc().Format("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
}

int64_t FrameNumber() {
    return 0;
}

void PostToMainThread(std::function<void()>) {}

} // namespace sdk
