/*
 * Tells the game which platform it counts as, and serves links, a network check and alerts on top
 * of that. The kind is fixed at construction, while the link starter, the reachability answer and
 * the alert answer can each be replaced, so a run can do without a browser, a network or a person
 * at the screen. A link passes UrlLauncher's check before anything is started. An alert is
 * answered by the Window's message box or by the stored answer, and the chosen action is then
 * queued on the dispatcher, not called on the spot.
 */
#include "engine/platform/PlatformInfo.h"

#include "engine/platform/UrlLauncher.h"
#include "engine/platform/Window.h"

#include <cctype>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace eng {

namespace {
constexpr PlatformKind kAllKinds[] = {PlatformKind::Linux, PlatformKind::Windows, PlatformKind::MacOS,
                                      PlatformKind::Android, PlatformKind::IOS};

// Walks the system's interface list and stops at the first match. A failed query counts as no
// network.
bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        if (!i->ifa_addr) continue;
        int family = i->ifa_addr->sa_family;
        bool running = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        up = running && !(i->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
}
} // namespace

PlatformInfo::PlatformInfo(Context& ctx) : PlatformInfo(ctx, RealPlatform()) {}

PlatformInfo::PlatformInfo(Context& ctx, PlatformKind kind) : ctx_(ctx), kind_(kind) {
    spawner_ = [](const std::vector<std::string>& argv, std::string* error) {
        return UrlLauncher::Spawn(argv, error);
    };
}

// Returns desktop kinds only, so Android and IOS always count as emulated.
PlatformKind PlatformInfo::RealPlatform() {
#if defined(_WIN32)
    return PlatformKind::Windows;
#elif defined(__APPLE__)
    return PlatformKind::MacOS;
#else
    return PlatformKind::Linux;
#endif
}

const char* PlatformInfo::NameOf(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Linux:
        return "linux";
    case PlatformKind::Windows:
        return "windows";
    case PlatformKind::MacOS:
        return "mac";
    case PlatformKind::Android:
        return "android";
    case PlatformKind::IOS:
        return "ios";
    }
    return "?";
}

// On failure `out` keeps its old value. "Android" is lowered to "android" and then compared with
// each NameOf text, so a new kind must be added to kAllKinds as well to be accepted here.
bool PlatformInfo::ParseName(std::string_view name, PlatformKind& out, std::string* error) {
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (PlatformKind k : kAllKinds) {
        if (lower == NameOf(k)) {
            out = k;
            return true;
        }
    }
    if (error)
        *error = "--platform: unknown platform '" + std::string(name) +
                 "' (expected linux, windows, mac, android or ios)";
    return false;
}

bool PlatformInfo::OpenUrl(std::string_view url) {
    std::string why;
    if (!UrlLauncher::IsOpenable(url, &why)) {
        ctx_.GetLog().Warning("OpenUrl: refused '" + std::string(url) + "': " + why);
        return false;
    }
    std::string error;
    if (!spawner_(UrlLauncher::BrowserArgv(url), &error)) {
        ctx_.GetLog().Warning("OpenUrl: could not open '" + std::string(url) + "': " + error);
        return false;
    }
    ctx_.GetLog().Info("OpenUrl: " + std::string(url));
    return true;
}

NetworkReachability PlatformInfo::Reachability() const {
    if (reachabilityOverride_) return *reachabilityOverride_;
    const double now = ctx_.GetTime().RealtimeSinceStartup();
    // A negative time means never checked, so the first call always asks the system. After a check
    // at 10.0 s, calls before 12.0 s get the stored answer.
    if (lastReachabilityCheck_ < 0.0 || now - lastReachabilityCheck_ >= 2.0) {
        lastReachabilityCheck_ = now;
        lastReachability_ =
            AnyInterfaceUp() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    return lastReachability_;
}

void PlatformInfo::ShowAlert(AlertDialog dialog) {
    ++alertsShown_;
    lastAlertTitle_ = dialog.title;
    const bool twoButtons = !dialog.neutralLabel.empty();
    std::string buttons =
        "[" + dialog.positiveLabel + (twoButtons ? "] [" + dialog.neutralLabel : std::string()) + "]";

    AlertButton answer = scriptedAnswer_;
    Window* window = ctx_.Find<Window>();
    // A scripted answer wins even when a window could show the box, so a scripted run never blocks
    // here.
    if (!answerScripted_ && window && window->CanShowMessageBox()) {
        std::vector<std::string> labels{dialog.positiveLabel};
        if (twoButtons) labels.push_back(dialog.neutralLabel);
        int pressed = window->ShowMessageBox(dialog.title, dialog.message, labels);
        // Labels were pushed in the order positive, neutral, so index 1 is the neutral button.
        // Index 0 and the failure value -1 both give Positive.
        answer = pressed == 1 ? AlertButton::Neutral : AlertButton::Positive;
        if (pressed < 0)
            ctx_.GetLog().Warning("Alert: the message box failed; answering with the first button");
    }
    // A one-button alert has no neutral action to run, so a scripted Neutral is turned into
    // Positive before the log line and the action use it.
    if (!twoButtons) answer = AlertButton::Positive;
    ctx_.GetLog().Info("Alert: " + dialog.title + ": " + dialog.message + " " + buttons + " -> " +
                       (answer == AlertButton::Positive ? dialog.positiveLabel : dialog.neutralLabel));

    std::function<void()> action =
        answer == AlertButton::Positive ? std::move(dialog.onPositive) : std::move(dialog.onNeutral);
    if (action) ctx_.GetDispatcher().Enqueue(std::move(action));
}

} // namespace eng
