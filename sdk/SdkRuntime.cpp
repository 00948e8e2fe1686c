/*
 * Forwards logging, time and callbacks to the current engine context, which is looked up again on
 * every call so that no pointer to it is kept. Each function has its own fallback for when there
 * is none.
 */
#include "sdk/SdkRuntime.h"

#include "engine/core/Context.h"

#include <chrono>
#include <cstdio>

namespace sdk {

void LogLine(eng::LogLevel level, std::string_view text) {
    if (eng::Context* ctx = eng::Context::CurrentOrNull()) {
        ctx->GetLog().Write(level, text);
        return;
    }
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

eng::DateTime UtcNow() {
    if (eng::Context* ctx = eng::Context::CurrentOrNull()) return ctx->UtcNow();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return eng::DateTime::FromUnixMillis(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string FormatTimestamp(const eng::DateTime& when) {
    // The 'Z' is literal text, so the conversion to UTC must come first.
    return when.ToUtc().Format("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
}

int64_t FrameNumber() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    return ctx ? ctx->GetTime().FrameCount() : 0;
}

void PostToMainThread(std::function<void()> action) {
    // An empty std::function would throw when called, so it is never queued.
    if (!action) return;
    if (eng::Context* ctx = eng::Context::CurrentOrNull()) {
        ctx->GetDispatcher().Enqueue(std::move(action));
        return;
    }
    LogLine(eng::LogLevel::Warning, "sdk: no engine context to deliver a callback on; it is dropped");
}

} // namespace sdk
