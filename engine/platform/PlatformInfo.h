// Which platform the game runs on, and the few services that differ by platform: the app's
// version text, opening links, network reachability and a native alert dialog.
//
// The platform is the real one by default, or an emulated one chosen on the command line
// (--platform android), so phone code paths run and are tested on a desktop. A Linux desktop is
// a desktop like Windows and macOS. This is never the editor.
#pragma once

#include "engine/core/Context.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PlatformKind : uint8_t { Linux, Windows, MacOS, Android, IOS };

enum class NetworkReachability : uint8_t { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

// A native alert: a title, a message and one or two buttons. The chosen button's action runs on
// the main thread at the start of the next frame.
struct AlertDialog {
    std::string title;
    std::string message;
    std::string positiveLabel = "OK";
    std::function<void()> onPositive;
    std::string neutralLabel; // empty: a one-button alert
    std::function<void()> onNeutral;
};
enum class AlertButton : uint8_t { Positive, Neutral };

class PlatformInfo : public Subsystem {
  public:
    static constexpr const char* kDefaultAppVersion = "1.0.0";

    // The platform this binary was built for.
    explicit PlatformInfo(Context& ctx);
    // Pretends to be `kind` (emulated when it differs from the real one).
    PlatformInfo(Context& ctx, PlatformKind kind);

    // [SECTION] Identity
    static PlatformKind RealPlatform();
    // The command-line names: "linux", "windows", "mac", "android", "ios".
    static const char* NameOf(PlatformKind kind);
    // Case-insensitive; false with a message naming the value and the choices otherwise.
    static bool ParseName(std::string_view name, PlatformKind& out, std::string* error = nullptr);

    PlatformKind Kind() const { return kind_; }
    const char* Name() const { return NameOf(kind_); }
    bool IsEmulated() const { return kind_ != RealPlatform(); }
    bool IsDesktop() const { return !IsMobile(); }
    bool IsMobile() const { return IsAndroid() || IsIOS(); }
    bool IsAndroid() const { return kind_ == PlatformKind::Android; }
    bool IsIOS() const { return kind_ == PlatformKind::IOS; }
    bool IsEditor() const { return false; }

    // [SECTION] App version, "1.0.0" unless content sets another.
    const std::string& AppVersion() const { return appVersion_; }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }

    // [SECTION] Links
    // Opens an http or https link in the system browser; anything else is refused and logged.
    // True when the browser was started.
    bool OpenUrl(std::string_view url);
    // Replaces starting the browser (tests record the command instead).
    using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string* error)>;
    void SetSpawner(Spawner spawner) { spawner_ = std::move(spawner); }

    // [SECTION] Network
    // A local check only, no traffic: some interface besides loopback is up with an address.
    // Asked of the system at most every two seconds of real time, so polling it each frame is fine.
    NetworkReachability Reachability() const;
    bool IsNetworkReachable() const { return Reachability() != NetworkReachability::NotReachable; }
    // Pins the answer (tests, the developer menu); nullopt goes back to checking.
    void OverrideReachability(std::optional<NetworkReachability> value) { reachabilityOverride_ = value; }

    // [SECTION] Native alert
    // Desktop with a visible window: an SDL message box (it blocks until answered). Headless,
    // offscreen, or once an answer is scripted: logged and answered with the scripted button
    // (Positive unless set; Neutral falls back to Positive on a one-button alert).
    void ShowAlert(AlertDialog dialog);
    void ScriptAlertAnswer(AlertButton answer) {
        scriptedAnswer_ = answer;
        answerScripted_ = true;
    }
    int AlertsShown() const { return alertsShown_; }
    const std::string& LastAlertTitle() const { return lastAlertTitle_; }

  private:
    Context& ctx_;
    PlatformKind kind_;
    std::string appVersion_ = kDefaultAppVersion;
    Spawner spawner_;
    std::optional<NetworkReachability> reachabilityOverride_;
    mutable NetworkReachability lastReachability_ = NetworkReachability::NotReachable;
    mutable double lastReachabilityCheck_ = -1.0;
    AlertButton scriptedAnswer_ = AlertButton::Positive;
    bool answerScripted_ = false;
    int alertsShown_ = 0;
    std::string lastAlertTitle_;
};

} // namespace eng
