// The attribution service the desktop game ships with: "attribution.jsonl" in the data folder,
// one JSON line per event (see sdk/EventFile.h):
//   initialize  userId
//   adRevenue   userId and every AdRevenue field, revenue in its currency
// The start "reaches the server" when its line is written, so an unwritable data folder shows
// up as a failed start in the callback as well as in the log.
#pragma once

#include "sdk/attribution/Attribution.h"
#include "sdk/EventFile.h"

#include <string>

namespace sdk {

class SimulatedAttribution final : public Attribution {
  public:
    static constexpr const char* kFileName = "attribution.jsonl";

    // dataDir: the file goes here; created if missing.
    explicit SimulatedAttribution(const std::string& dataDir);

    void SetCustomUserId(std::string_view userId) override { userId_ = userId; }
    void Initialize(StartCallback onStarted = {}) override;
    bool IsInitialized() const override { return file_.Started(); }
    bool LogAdRevenue(const AdRevenue& record) override;

    const EventFile& File() const { return file_; }

  private:
    void Answer(StartCallback onStarted) const;

    EventFile file_;
    std::string userId_;
    bool startWritten_ = false;
    std::string startError_;
};

} // namespace sdk
