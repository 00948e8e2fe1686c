// The log: one text line per call. Output can be switched off engine-wide (developer mode controls
// it); the last lines are kept in a ring buffer for the on-screen console either way.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Debug lines are for developers: kept for the console, printed only when asked for.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    int64_t frame;
};

class Log {
  public:
    explicit Log(size_t capacity = 256);

    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Safe from any thread.
    void Write(LogLevel level, std::string_view text);

    // The output switch: when off, lines still reach the ring buffer but not the sink. Errors
    // always reach the sink.
    bool OutputEnabled() const { return outputEnabled_; }
    void SetOutputEnabled(bool on) { outputEnabled_ = on; }
    // Debug lines reach the sink only while this is on (off by default).
    bool DebugOutput() const { return debugOutput_; }
    void SetDebugOutput(bool on) { debugOutput_ = on; }
    // Where lines go; stderr by default. Tests capture lines here.
    void SetSink(std::function<void(LogLevel, std::string_view)> sink);
    void SetFrameSource(std::function<int64_t()> frame) { frame_ = std::move(frame); }

    // Oldest first.
    std::vector<LogLine> Recent() const;
    void ClearRecent();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> ring_;
    size_t capacity_;
    size_t next_ = 0;
    bool wrapped_ = false;
    bool outputEnabled_ = true;
    bool debugOutput_ = false;
    std::function<void(LogLevel, std::string_view)> sink_;
    std::function<int64_t()> frame_;
};

} // namespace eng
