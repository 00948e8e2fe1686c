// The game-analytics service: build settings, the player's id, progression and advert events,
// and the mediation SDK's impression revenue.
//
// Lifecycle: settings and the custom user id are read once, at Initialize(). Events sent before
// Initialize() are queued (up to EventFile::kMaxHeld in the simulated service) and sent at
// Initialize(), in the order they were sent and with the time they were sent; the game may
// therefore report its first level start before the service is up.
//
// Every call is main-thread only. A call the service refuses is logged and dropped, never
// thrown, and returns false; the shared rules are the static checks at the end.
#pragma once

#include "sdk/analytics/ImpressionData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

enum class ProgressionStatus : uint8_t { Start, Complete, Fail };
enum class AdAction : uint8_t { Clicked, Show, FailedShow, RewardReceived, Loaded };
enum class AdType : uint8_t { RewardedVideo, Interstitial, Banner };

const char* ToString(ProgressionStatus status); // "Start"; "?" for a value outside the enum
const char* ToString(AdAction action);
const char* ToString(AdType type);

struct AnalyticsSettings {
    // Build text per platform name ("linux", "windows", "mac", "android", "ios").
    std::map<std::string, std::string, std::less<>> buildByPlatform;
    // Report the app's own version as the build instead of buildByPlatform.
    bool buildFromAppSettings = false;
};

class Analytics {
  public:
    static constexpr size_t kMaxBuildLength = 32;       // characters, not bytes
    static constexpr size_t kMaxProgressionLength = 64; // characters, each of the three
    static constexpr size_t kMaxAdTextLength = 64;      // characters: ad SDK name, placement

    virtual ~Analytics() = default;

    // [SECTION] Settings, before Initialize()
    // A build longer than kMaxBuildLength is refused and the previous one kept (the caller cuts
    // its text to fit; this guards the cut).
    virtual bool SetBuild(std::string_view platform, std::string_view build) = 0;
    virtual bool SetBuildFromAppSettings(bool on) = 0;
    virtual const AnalyticsSettings& Settings() const = 0;
    // Empty clears it; the service then uses its own id.
    virtual bool SetCustomUserId(std::string_view userId) = 0;

    // [SECTION] Impression revenue from the ad-mediation SDK
    // Until subscribed, reported impressions are ignored (returns false). May be called before
    // or after Initialize().
    virtual void SubscribeMediationImpressions() = 0;
    virtual bool IsSubscribedToImpressions() const = 0;
    // One record per advert shown; refused when a revenue is negative or not finite.
    virtual bool ReportImpression(const ImpressionData& impression) = 0;

    // [SECTION] Start
    // Reads the settings and starts sending. A second call is logged and ignored.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // [SECTION] Events
    // progression01 is required; progression03 needs progression02. The game sends
    // ("world1", "stage1", level number in decimal).
    virtual bool NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02 = {},
                                     std::string_view progression03 = {}) = 0;
    virtual bool NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                            std::string_view placement) = 0;

    // [SECTION] Rules every implementation applies. Each returns an empty text when the call is
    // acceptable, otherwise why not (for the log line).
    static std::string CheckBuild(std::string_view build);
    static std::string CheckProgression(ProgressionStatus status, std::string_view progression01,
                                        std::string_view progression02, std::string_view progression03);
    static std::string CheckAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                                    std::string_view placement);
    static std::string CheckImpression(const ImpressionData& impression);
    // UTF-8 characters (code points) in `text`; each byte of a broken sequence counts as one, as
    // each becomes one replacement character when the event is written.
    static size_t CharacterCount(std::string_view text);
};

} // namespace sdk
