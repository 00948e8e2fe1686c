// What every stand-in needs from the engine: the log, the clock and the main thread, all taken
// from the current engine context at the moment of the call. Without a context (a tool, a
// static destructor) lines go to stderr, time is the system clock and callbacks are dropped,
// so a stand-in never throws for want of one.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sdk {

void LogLine(eng::LogLevel level, std::string_view text);
eng::DateTime UtcNow();
// "2024-05-01T09:30:00.250Z": the instant in UTC, to the millisecond.
std::string FormatTimestamp(const eng::DateTime& when);
// The frame being played (0 before the first, and without a context).
int64_t FrameNumber();
// Runs `action` on the main thread at the start of the next frame, never inside the caller.
void PostToMainThread(std::function<void()> action);

} // namespace sdk
