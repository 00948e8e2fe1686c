/*
 * Configures the analytics service and then starts it, in that order. The plain app version is set
 * for both phone platforms first; on a phone, the current platform's entry is then replaced by a
 * label joining version, cohort and campaign kind. The cohort comes from HalvioAB, so its
 * Initialize has to run earlier for the label to show a newly drawn one. The started flag lives in
 * the per-context monetisation state.
 */
#include "src/monetisation/HalvioGA.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformInfo.h"
#include "sdk/Services.h"
#include "src/devtools/Logs.h"
#include "src/monetisation/HalvioAB.h"
#include "src/monetisation/MonetisationState.h"
#include "src/persistence/Storage.h"
#include "src/startup/PlatformUtils.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace Halvio {
namespace {

// The platform entries the game's analytics settings hold: the two phone builds.
constexpr const char* kPlatformEntries[] = {"android", "ios"};

// Falls back to the engine's default version when there is no context or platform service, so
// callers need no null check.
std::string AppVersion() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    const eng::PlatformInfo* p = ctx ? ctx->Find<eng::PlatformInfo>() : nullptr;
    return p ? p->AppVersion() : std::string(eng::PlatformInfo::kDefaultAppVersion);
}

std::string CohortForLabel() {
    const std::string& c = HalvioAB::CACHED_COHORT();
    // Never set this run (Initialize not reached): reported as the store's unassigned value. An
    // empty cohort after a draw that matched none is set and stays empty.
    return c.empty() && Storage::AB_GA_CohortName.Value() == "Default" ? std::string("Default") : c;
}

// The first 32 characters (code points) of text.
std::string FirstCharacters(const std::string& text, size_t count) {
    // i counts bytes and n counts characters, so the cut never lands inside a well-formed UTF-8
    // sequence.
    size_t i = 0, n = 0;
    while (i < text.size() && n < count) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0x41 is 1 byte, 0xC3 starts 2 (0xC3
        // >> 5 is 6), 0xE2 starts 3 and 0xF0 starts 4. A stray continuation byte counts as one
        // character, so the loop always moves on.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // The clamp keeps i within the text when its last sequence is incomplete.
        i += std::min(len, text.size() - i);
        ++n;
    }
    return text.substr(0, i);
}

} // namespace

bool HalvioGA::Initialized() {
    return MonetisationState::Current().gaInitialized;
}

void HalvioGA::SetInitialized(bool value) {
    MonetisationState::Current().gaInitialized = value;
}

// The search matches "roas" anywhere and in any case, so "Summer_ROAS_2" gives "_roas", while an
// empty campaign gives "_norm". With the cohort "test1_control", 19 characters follow the version
// (1 + 13 + 5), so a version longer than 13 characters pushes the label past 32 and costs it the
// end of the suffix.
std::string HalvioGA::BuildLabel(std::string_view appVersion, std::string_view cohort,
                                 std::string_view campaign) {
    std::string lower(campaign);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string label = std::string(appVersion) + " " + std::string(cohort);
    label += lower.find("roas") != std::string::npos ? "_roas" : "_norm";
    return label;
}

void HalvioGA::Initialize() {
    sdk::Analytics& analytics = sdk::Services::Current().Analytics();
    const std::string version = AppVersion();
    analytics.SetBuildFromAppSettings(false);
    for (const char* platform : kPlatformEntries)
        analytics.SetBuild(platform, version);
    analytics.SubscribeMediationImpressions();

    const std::string cohort = CohortForLabel();
    Logs::I("Ustawiam build: " + version + " " + cohort);
    // The label without a suffix is the fallback: if reading the campaign throws, the error is
    // logged and start-up goes on with this text.
    std::string label = version + " " + cohort;
    try {
        label = BuildLabel(version, cohort, Storage::UA_Campaign.Value());
    } catch (const std::exception& e) {
        eng::Context::Current().GetLog().Error(
            std::string("Reading the campaign for the build label failed: ") + e.what());
    }
    // Must follow the loop above, which would otherwise overwrite the label with the plain
    // version.
    SetBuildVersion(label);

    analytics.SetCustomUserId(Storage::UserId.Value());
    analytics.Initialize();
    SetInitialized(true);
}

void HalvioGA::SetBuildVersion(const std::string& buildVersion) {
    // Past this check, "not Android" can only mean Apple, which the choice of platform name below
    // relies on.
    if (!PlatformUtils::isAndroid() && !PlatformUtils::isApple()) return;
    sdk::Analytics& analytics = sdk::Services::Current().Analytics();
    const char* platform = PlatformUtils::isAndroid() ? "android" : "ios";
    const auto& entries = analytics.Settings().buildByPlatform;
    // Only a platform that already has a build entry is relabelled; none is added here.
    if (entries.find(platform) == entries.end()) return;
    std::string label = buildVersion;
    if (sdk::Analytics::CharacterCount(label) > sdk::Analytics::kMaxBuildLength) {
        label = FirstCharacters(label, sdk::Analytics::kMaxBuildLength);
        Logs::I("Build name exceeded 32 characters and was shortened to \"" + label + "\"");
    }
    analytics.SetBuild(platform, label);
}

} // namespace Halvio
