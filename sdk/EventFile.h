// The file a simulated service "sends" to: JSON lines, one object per event,
//   {"time":"2024-05-01T09:30:00.250Z","event":"progression","fields":{...}}
// appended to a file in the data folder and flushed per write, so a crash loses nothing already
// sent and a developer can `tail -f` it while playing.
//
// Events sent before Start() are held in memory, stamped with the time they were sent, and go
// out right after the start event, in order. Nothing here throws: a write that fails (missing
// disk, a data folder that is a file) is logged once per run of failures and its events counted
// as dropped; writing resumes by itself when the file can be written again.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class EventFile {
  public:
    // Past this many held events, later ones are dropped (and counted) until Start().
    static constexpr size_t kMaxHeld = 1000;

    // label: how log lines name the service ("analytics"). path: the file to append to; missing
    // parent folders are created on the first write.
    EventFile(std::string label, std::string path);

    // [SECTION] Sending
    // Writes the start event, then every held event. True when all of them were written.
    // A second call starts nothing and returns false.
    bool Start(std::string_view event, const nlohmann::json& fields);
    bool Started() const { return started_; }
    // Appends one event now, or holds it until Start(). False when it was dropped.
    bool Send(std::string_view event, const nlohmann::json& fields);

    // [SECTION] State
    const std::string& Path() const { return path_; }
    size_t HeldCount() const { return held_.size(); }
    // Events lost to failed writes or a full hold, since construction.
    size_t DroppedCount() const { return dropped_; }
    // Why the latest write failed; empty once a write succeeds.
    const std::string& LastError() const { return lastError_; }

  private:
    std::string Line(std::string_view event, const nlohmann::json& fields) const;
    bool Write(const std::vector<std::string>& lines);

    std::string label_;
    std::string path_;
    std::vector<std::string> held_;
    std::string lastError_;
    size_t dropped_ = 0;
    size_t droppedInStreak_ = 0;
    bool started_ = false;
    bool holdFullReported_ = false;
};

} // namespace sdk
