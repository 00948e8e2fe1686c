// The analytics service the desktop game ships with: every event goes to "analytics.jsonl" in
// the data folder as one JSON line (see sdk/EventFile.h), so a developer can watch what a phone
// build would send. Lines:
//   initialize   platform, build, buildFromAppSettings, userId, impressionsSubscribed
//   progression  status, progression01 [, progression02 [, progression03]]
//   ad           action, adType, adSdkName, placement
//   impression   the ImpressionData fields, revenue in US dollars
#pragma once

#include "sdk/analytics/Analytics.h"
#include "sdk/EventFile.h"

#include <string>

namespace sdk {

struct SimulatedAnalyticsSetup {
    std::string dataDir;              // the file goes here; created if missing
    std::string platform = "linux";   // picks the build in AnalyticsSettings::buildByPlatform
    std::string appVersion = "1.0.0"; // the build when buildFromAppSettings is on
};

class SimulatedAnalytics final : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit SimulatedAnalytics(SimulatedAnalyticsSetup setup);

    bool SetBuild(std::string_view platform, std::string_view build) override;
    bool SetBuildFromAppSettings(bool on) override;
    const AnalyticsSettings& Settings() const override { return settings_; }
    bool SetCustomUserId(std::string_view userId) override;

    void SubscribeMediationImpressions() override;
    bool IsSubscribedToImpressions() const override { return subscribed_; }
    bool ReportImpression(const ImpressionData& impression) override;

    void Initialize() override;
    bool IsInitialized() const override { return file_.Started(); }

    bool NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {},
                             std::string_view progression03 = {}) override;
    bool NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                    std::string_view placement) override;

    // The build Initialize() reports (or would report now): the app version when
    // buildFromAppSettings is on, else this platform's build text, else "".
    std::string ResolvedBuild() const;
    const EventFile& File() const { return file_; }

  private:
    bool Refuse(const char* call, const std::string& why) const;
    bool RefuseAfterInitialize(const char* call) const;

    SimulatedAnalyticsSetup setup_;
    AnalyticsSettings settings_;
    std::string userId_;
    EventFile file_;
    bool subscribed_ = false;
    bool unsubscribedReported_ = false;
};

} // namespace sdk
