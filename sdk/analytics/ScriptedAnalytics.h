// The analytics double for tests: remembers every call in order and answers by the same rules
// as the shipped service (refusals, settings fixed at Initialize()), but writes nothing.
// Impressions are also kept whole, for field-by-field checks.
#pragma once

#include "sdk/analytics/Analytics.h"
#include "sdk/CallLog.h"

#include <vector>

namespace sdk {

class ScriptedAnalytics final : public Analytics {
  public:
    bool SetBuild(std::string_view platform, std::string_view build) override;
    bool SetBuildFromAppSettings(bool on) override;
    const AnalyticsSettings& Settings() const override { return settings_; }
    bool SetCustomUserId(std::string_view userId) override;

    void SubscribeMediationImpressions() override;
    bool IsSubscribedToImpressions() const override { return subscribed_; }
    bool ReportImpression(const ImpressionData& impression) override;

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

    bool NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {},
                             std::string_view progression03 = {}) override;
    bool NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                    std::string_view placement) override;

    // [SECTION] Script
    // The next Initialize() leaves the service uninitialised, as when the SDK cannot start.
    void FailNextInitialize() { failNextInitialize_ = true; }

    // [SECTION] What the game did
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    std::vector<std::string> CallsTo(std::string_view name) const { return log_.CallsTo(name); }
    // Every impression reported, accepted or not.
    const std::vector<ImpressionData>& Impressions() const { return impressions_; }
    const std::string& CustomUserId() const { return userId_; }
    void ClearCalls();

  private:
    CallLog log_;
    AnalyticsSettings settings_;
    std::string userId_;
    std::vector<ImpressionData> impressions_;
    bool subscribed_ = false;
    bool initialized_ = false;
    bool failNextInitialize_ = false;
};

} // namespace sdk
