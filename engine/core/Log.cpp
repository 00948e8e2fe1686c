/*
 * Takes each log line down two paths under one mutex: into a fixed-size ring, then on to the sink
 * if the switches let its level through. Write fills the ring, and Recent unrolls it into time
 * order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {

// A capacity of 0 becomes 1, since Write takes next_ modulo capacity_.
Log::Log(size_t capacity) : capacity_(capacity ? capacity : 1) {
    ring_.reserve(capacity_);
    sink_ = [](LogLevel level, std::string_view text) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                          : level == LogLevel::Debug   ? "debug: "
                                                       : "";
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    };
}

void Log::SetSink(std::function<void(LogLevel, std::string_view)> sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    LogLine line{level, std::string(text), frame_ ? frame_() : 0};
    if (ring_.size() < capacity_) {
        ring_.push_back(std::move(line));
    } else {
        ring_[next_] = std::move(line);
        wrapped_ = true;
    }
    next_ = (next_ + 1) % capacity_;
    const bool shown =
        level == LogLevel::Error || (outputEnabled_ && (level != LogLevel::Debug || debugOutput_));
    // The sink runs with mutex_ held, so it must not call back into this log.
    if (shown && sink_) sink_(level, text);
}

std::vector<LogLine> Log::Recent() const {
    std::lock_guard lock(mutex_);
    if (!wrapped_) return ring_;
    std::vector<LogLine> out;
    out.reserve(ring_.size());
    // After wrapping, next_ is the oldest slot: with capacity 3 and 4 writes it is 1, giving slots
    // 1, 2, 0.
    for (size_t i = 0; i < ring_.size(); ++i)
        out.push_back(ring_[(next_ + i) % ring_.size()]);
    return out;
}

void Log::ClearRecent() {
    std::lock_guard lock(mutex_);
    ring_.clear();
    next_ = 0;
    wrapped_ = false;
}

} // namespace eng
