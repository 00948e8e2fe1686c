/*
 * Checks how the set of sdk services is installed in a context, reached by game code and changed
 * afterwards. PlayLevelStart() stands in for the game and looks the services up anew on each call,
 * so it reaches whatever is installed at that moment. The tests install either the doubles or the
 * desktop set, then look at recorded calls, written files or object identity.
 */
#include "sdk/Services.h"

#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/attribution/ScriptedAttribution.h"
#include "sdk/haptics/ScriptedHaptics.h"
#include "sdk/haptics/SimulatedHaptics.h"

#include "SdkTestSupport.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace sdk::test {
namespace {

using ::testing::ElementsAre;

// What game code does: no reference kept, everything through the current context.
void PlayLevelStart() {
    Services& s = Services::Current();
    s.Analytics().NewProgressionEvent(ProgressionStatus::Start, "world1", "stage1", "3");
    s.Haptics().PlayPreset(HapticPreset::MediumImpact);
}

TEST(Services, GameCodeReachesTheInstalledDoublesThroughTheContext) {
    QuietContext ctx;
    Services::Doubles sdk = Services::InstallDoubles(ctx);
    PlayLevelStart();
    // Takes the longer route through the context's typed lookup, which must lead to the same set
    // as Services::Current().
    eng::Context::Current().Get<Services>().Attribution().SetCustomUserId("player-42");

    EXPECT_THAT(sdk.analytics.Calls(), ElementsAre("NewProgressionEvent(Start, world1, stage1, 3)"));
    EXPECT_THAT(sdk.haptics.Calls(), ElementsAre("PlayPreset(MediumImpact)"));
    EXPECT_THAT(sdk.attribution.Calls(), ElementsAre("SetCustomUserId(player-42)"));
}

TEST(Services, DesktopSetWritesToTheDataFolderAndFollowsThePlatform) {
    QuietContext ctx;
    ScratchDir dir;
    // Platform and version come back as the platform and build fields of the analytics line, and
    // the final true gives the device haptics.
    Services& s = Services::InstallDesktop(ctx, {dir.File("data"), "android", "2.0.1", true});
    // Must come before Initialize(), because build settings are closed after the start.
    s.Analytics().SetBuildFromAppSettings(true);
    s.Analytics().Initialize();
    s.Attribution().Initialize();

    std::vector<nlohmann::json> analytics = JsonLines(dir.File("data/analytics.jsonl"));
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["fields"]["platform"], "android");
    EXPECT_EQ(analytics[0]["fields"]["build"], "2.0.1");
    EXPECT_EQ(JsonLines(dir.File("data/attribution.jsonl")).size(), 1u);
    EXPECT_TRUE(s.Haptics().DeviceSupportsHaptics());
}

TEST(Services, EveryServiceIsRequiredAndReplacingKeepsOneInPlace) {
    QuietContext ctx;
    EXPECT_THROW(
        Services(std::make_unique<ScriptedAnalytics>(), nullptr, std::make_unique<ScriptedHaptics>()),
        std::invalid_argument);

    Services::Doubles sdk = Services::InstallDoubles(ctx);
    Services& s = Services::Current();
    // The returned reference is to the installed object itself, so the test can read its history
    // after handing over ownership.
    SimulatedHaptics& simulated = s.ReplaceHaptics(std::make_unique<SimulatedHaptics>(true, 4));
    EXPECT_EQ(&s.Haptics(), &simulated);
    PlayLevelStart();
    ASSERT_EQ(simulated.History().size(), 1u);
    EXPECT_EQ(simulated.History()[0].preset, HapticPreset::MediumImpact);

    // The empty pointer is refused before the old service is let go, so sdk.analytics still refers
    // to the installed object.
    EXPECT_THROW(s.ReplaceAnalytics(std::unique_ptr<ScriptedAnalytics>()), std::invalid_argument);
    EXPECT_EQ(&s.Analytics(), &sdk.analytics) << "a refused replacement keeps the old service";
}

} // namespace
} // namespace sdk::test
