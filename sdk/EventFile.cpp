/*
 * Turns events into JSON lines and appends them to a file, opening and closing it for each write.
 * Until Start runs, Send keeps finished lines in memory; Start then writes its own event and the
 * held ones as one batch, and later sends go straight to Write. Write also keeps the failure
 * state: the total of lost events, the current streak of losses and the last error.
 */
#include "sdk/EventFile.h"

#include "sdk/SdkRuntime.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sdk {

EventFile::EventFile(std::string label, std::string path)
    : label_(std::move(label)), path_(std::move(path)) {}

bool EventFile::Start(std::string_view event, const nlohmann::json& fields) {
    if (started_) return false;
    // Set before the write, so a failed start still counts as started: the batch is dropped, not
    // held for another try, and later sends go to the file.
    started_ = true;
    std::vector<std::string> lines;
    lines.reserve(held_.size() + 1);
    // Stamped now, so the first line can carry a later time than the held lines after it.
    lines.push_back(Line(event, fields));
    for (auto& h : held_)
        lines.push_back(std::move(h));
    held_.clear();
    held_.shrink_to_fit();
    return Write(lines);
}

bool EventFile::Send(std::string_view event, const nlohmann::json& fields) {
    if (!started_) {
        if (held_.size() >= kMaxHeld) {
            ++dropped_;
            // Never reset, so a full hold is reported once per object while dropped_ keeps
            // counting.
            if (!holdFullReported_) {
                holdFullReported_ = true;
                LogLine(eng::LogLevel::Warning,
                        label_ + ": " + std::to_string(kMaxHeld) +
                            " events are already waiting for initialise; later ones are "
                            "dropped until it is called");
            }
            return false;
        }
        held_.push_back(Line(event, fields));
        return true;
    }
    return Write({Line(event, fields)});
}

std::string EventFile::Line(std::string_view event, const nlohmann::json& fields) const {
    nlohmann::json line = {{"time", FormatTimestamp(UtcNow())}, {"event", event}, {"fields", fields}};
    // Texts come from ad networks and players; a stray invalid UTF-8 byte must cost one
    // character, not the event (the default handler throws).
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool EventFile::Write(const std::vector<std::string>& lines) {
    std::string error;
    size_t written = 0;
    std::error_code ec;
    std::filesystem::path file(path_);
    // A failure here is not checked, since the open below then fails and supplies the error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (std::FILE* f = std::fopen(path_.c_str(), "ab")) {
        for (const std::string& l : lines) {
            if (std::fwrite(l.data(), 1, l.size(), f) != l.size() || std::fputc('\n', f) == EOF) break;
            ++written;
        }
        if (written < lines.size()) error = std::strerror(errno);
        // Closing flushes the buffer, so a full disk may show up only here; an earlier error is
        // kept as the cause.
        if (std::fclose(f) != 0 && error.empty()) {
            error = std::strerror(errno);
            written = 0; // the buffered lines never reached the disk
        }
    } else {
        error = std::strerror(errno);
    }

    if (error.empty()) {
        if (droppedInStreak_ > 0) {
            LogLine(eng::LogLevel::Info, label_ + ": writing " + path_ + " again; " +
                                             std::to_string(droppedInStreak_) +
                                             " events were dropped meanwhile");
        }
        droppedInStreak_ = 0;
        lastError_.clear();
        return true;
    }
    // With five lines and a failure on the third, written is 2 and three events count as lost.
    size_t lost = lines.size() - written;
    // Zero means the previous write succeeded, so only the first failure of a streak is logged.
    if (droppedInStreak_ == 0) {
        LogLine(eng::LogLevel::Error, label_ + ": cannot write " + path_ + ": " + error +
                                          "; events are dropped until the file can be written");
    }
    dropped_ += lost;
    droppedInStreak_ += lost;
    lastError_ = error;
    return false;
}

} // namespace sdk
