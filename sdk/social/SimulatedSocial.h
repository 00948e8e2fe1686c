// The social SDK the desktop game ships with: "social.jsonl" in the data folder, one JSON line
// per event (see sdk/EventFile.h):
//   initialize           platform
//   activateApp
//   setting              name, value     (advertiserTracking, autoLogAppEvents, advertiserIdCollection,
//                                         nativeAdvertiserTracking)
// Init completes on the main thread at the start of the next frame; it fails (and says so in the
// log) when the start line cannot be written.
#pragma once

#include "sdk/EventFile.h"
#include "sdk/social/Social.h"

#include <memory>
#include <string>

namespace sdk {

class SimulatedSocial final : public Social {
  public:
    static constexpr const char* kFileName = "social.jsonl";

    // platform: the command-line name; the native tracking setter exists on "ios" only.
    SimulatedSocial(const std::string& dataDir, std::string platform);

    bool IsInitialized() const override { return *initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    bool ActivateApp() override;
    bool SetAdvertiserTrackingEnabled(bool on) override;
    bool SetAutoLogAppEventsEnabled(bool on) override;
    bool SetAdvertiserIDCollectionEnabled(bool on) override;
    bool SetNativeAdvertiserTrackingEnabled(bool on) override;

    const EventFile& File() const { return *file_; }

  private:
    bool Setting(const char* call, const char* name, bool on);

    std::string platform_;
    // Shared with a pending completion, which may run after this service was replaced.
    std::shared_ptr<EventFile> file_;
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
    bool initCalled_ = false;
};

} // namespace sdk
