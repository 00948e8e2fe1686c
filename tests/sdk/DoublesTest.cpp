/*
 * Checks the recording doubles for analytics, attribution and haptics, which keep the calls made
 * to them as text and answer by the rules of the real services. Some tests play a scripted
 * sequence and compare the recorded text and state. Others run one list of calls against a double
 * and its simulated counterpart and require equal answers. Those lists run in order on the same
 * two objects, so an earlier entry, such as the analytics start, can decide what a later one
 * answers.
 */
#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/analytics/SimulatedAnalytics.h"
#include "sdk/attribution/ScriptedAttribution.h"
#include "sdk/haptics/ScriptedHaptics.h"
#include "sdk/haptics/SimulatedHaptics.h"

#include "SdkTestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>

namespace sdk::test {
namespace {

using ::testing::ElementsAre;

// Accepted and refused calls are mixed on purpose: a refusal shows in the return value and in the
// state kept, while the call itself is still recorded.
TEST(ScriptedAnalytics, RecordsEveryCallInOrderAsTheGameMadeIt) {
    ScriptedAnalytics a;
    EXPECT_TRUE(a.SetBuild("android", "1.4.2"));
    // Refused for its 33-character build, which is why only the android entry is left in
    // buildByPlatform at the end.
    EXPECT_FALSE(a.SetBuild("ios", std::string(33, '1')));
    EXPECT_TRUE(a.SetBuildFromAppSettings(false));
    EXPECT_TRUE(a.SetCustomUserId("player-42"));
    a.SubscribeMediationImpressions();
    a.Initialize();
    EXPECT_TRUE(a.NewProgressionEvent(ProgressionStatus::Start, "world1", "stage1", "7"));
    // A third level without a second is a gap and is refused. The record keeps the gap as an empty
    // slot, "world1, , 7", whereas levels left off the end, as in the next call, are not printed
    // at all.
    EXPECT_FALSE(a.NewProgressionEvent(ProgressionStatus::Fail, "world1", "", "7"));
    EXPECT_TRUE(a.NewProgressionEvent(ProgressionStatus::Complete, "world1"));
    EXPECT_TRUE(a.NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "ironsource", "Revive"));
    ImpressionData d;
    d.adNetwork = "unity";
    d.adUnit = "interstitial";
    d.revenue = 0.0042;
    EXPECT_TRUE(a.ReportImpression(d));
    // The user id is closed once Initialize() has succeeded, so this is recorded but
    // CustomUserId() stays player-42.
    EXPECT_FALSE(a.SetCustomUserId("too-late"));

    EXPECT_THAT(a.Calls(),
                ElementsAre("SetBuild(android, 1.4.2)", "SetBuild(ios, 111111111111111111111111111111111)",
                            "SetBuildFromAppSettings(false)", "SetCustomUserId(player-42)",
                            "SubscribeMediationImpressions()", "Initialize()",
                            "NewProgressionEvent(Start, world1, stage1, 7)",
                            "NewProgressionEvent(Fail, world1, , 7)", "NewProgressionEvent(Complete, world1)",
                            "NewAdEvent(RewardReceived, RewardedVideo, ironsource, Revive)",
                            "ReportImpression(unity, interstitial, 0.0042)", "SetCustomUserId(too-late)"));
    // The filter goes by method name, keeps call order and includes the refused call.
    EXPECT_THAT(a.CallsTo("NewProgressionEvent"), ElementsAre("NewProgressionEvent(Start, world1, stage1, 7)",
                                                              "NewProgressionEvent(Fail, world1, , 7)",
                                                              "NewProgressionEvent(Complete, world1)"));
    ASSERT_EQ(a.Impressions().size(), 1u);
    // The whole struct is kept here, while the call text shows only network, unit and revenue.
    EXPECT_EQ(a.Impressions()[0], d);
    EXPECT_EQ(a.CustomUserId(), "player-42");
    EXPECT_EQ(a.Settings().buildByPlatform.size(), 1u);

    // Clearing the calls also drops the stored impressions.
    a.ClearCalls();
    EXPECT_TRUE(a.Calls().empty());
    EXPECT_TRUE(a.Impressions().empty());
}

TEST(ScriptedAnalytics, ScriptedInitializeFailureLeavesItUninitialisedUntilARetry) {
    ScriptedAnalytics a;
    // The scripted failure is used up by one Initialize(); the second attempt below succeeds
    // without further setup.
    a.FailNextInitialize();
    a.Initialize();
    EXPECT_FALSE(a.IsInitialized());
    EXPECT_TRUE(a.SetCustomUserId("player-42")) << "settings stay open while the service is down";
    a.Initialize();
    EXPECT_TRUE(a.IsInitialized());
    // A failed start is recorded just like a successful one, so the text alone does not tell them
    // apart.
    EXPECT_THAT(a.Calls(), ElementsAre("Initialize()", "SetCustomUserId(player-42)", "Initialize()"));
}

// The double must refuse what the shipped service refuses, or a game test passes on a call that
// the player's build drops.
TEST(ScriptedAnalytics, AnswersEveryCallAsTheSimulatedServiceDoes) {
    using Call = std::function<bool(Analytics&)>;
    // The lambdas that use this capture it by reference, so it must outlive the loop that calls
    // them.
    const std::string tooLong(65, 'x');
    // The order is part of the test: build setters appear on both sides of "initialize", and
    // impressions on both sides of "subscribe". An entry moved across one of those steps would
    // test a different state.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"build", [](Analytics& a) { return a.SetBuild("linux", "1.0.0"); }},
        {"long build", [](Analytics& a) { return a.SetBuild("linux", std::string(40, 'b')); }},
        {"impression unsubscribed", [](Analytics& a) { return a.ReportImpression({}); }},
        {"progression",
         [](Analytics& a) {
             return a.NewProgressionEvent(ProgressionStatus::Start, "world1", "stage1", "7");
         }},
        {"progression gap",
         [](Analytics& a) { return a.NewProgressionEvent(ProgressionStatus::Start, "w", "", "7"); }},
        {"progression empty",
         [](Analytics& a) { return a.NewProgressionEvent(ProgressionStatus::Fail, ""); }},
        {"progression long",
         [&](Analytics& a) { return a.NewProgressionEvent(ProgressionStatus::Fail, tooLong); }},
        {"ad",
         [](Analytics& a) { return a.NewAdEvent(AdAction::Show, AdType::Banner, "ironsource", "Menu"); }},
        {"ad no sdk", [](Analytics& a) { return a.NewAdEvent(AdAction::Show, AdType::Banner, "", "Menu"); }},
        {"ad long placement",
         [&](Analytics& a) { return a.NewAdEvent(AdAction::Show, AdType::Banner, "ironsource", tooLong); }},
        {"initialize",
         [](Analytics& a) {
             // The list needs a bool from an entry, so this one reports the state that the start
             // leaves behind.
             a.Initialize();
             return a.IsInitialized();
         }},
        {"build after start", [](Analytics& a) { return a.SetBuild("linux", "2.0.0"); }},
        {"user after start", [](Analytics& a) { return a.SetCustomUserId("late"); }},
        {"app build after start", [](Analytics& a) { return a.SetBuildFromAppSettings(true); }},
        {"subscribe",
         [](Analytics& a) {
             a.SubscribeMediationImpressions();
             return a.IsSubscribedToImpressions();
         }},
        {"impression",
         [](Analytics& a) {
             ImpressionData d;
             d.revenue = 0.01;
             return a.ReportImpression(d);
         }},
        {"impression NaN",
         [](Analytics& a) {
             ImpressionData d;
             d.revenue = std::numeric_limits<double>::quiet_NaN();
             return a.ReportImpression(d);
         }},
    };
    // Declared before both services so that the context is still there when they are destroyed.
    QuietContext ctx;
    ScratchDir dir;
    SimulatedAnalytics simulated(SimulatedAnalyticsSetup{dir.Path()});
    ScriptedAnalytics scripted;
    // Only agreement is checked, not which answer is right; a rule changed in both places at once
    // would pass here.
    for (const auto& [what, call] : calls)
        EXPECT_EQ(call(scripted), call(simulated)) << what;
    // Holds because an entry makes exactly one recorded call. State queries such as
    // IsInitialized() are not recorded, and an entry making two recorded calls would break the
    // count.
    EXPECT_EQ(scripted.Calls().size(), calls.size()) << "every call that reaches the double is recorded";
}

// The start callback comes from the dispatched frame, so both attempts need a Frame() before their
// answer can be read.
TEST(ScriptedAttribution, RecordsCallsAndAnswersAScriptedFailureAtTheNextFrame) {
    QuietContext ctx;
    ScriptedAttribution a;
    std::vector<std::pair<bool, std::string>> answers;
    auto capture = [&](bool started, const std::string& error) { answers.emplace_back(started, error); };

    a.SetCustomUserId("player-42");
    // This text reaches the callback unchanged as the error. It applies to the next start only, so
    // the second attempt answers true with an empty error.
    a.FailNextInitialize("offline");
    a.Initialize(capture);
    EXPECT_FALSE(a.IsInitialized());
    EXPECT_TRUE(answers.empty()) << "the answer must not arrive inside Initialize()";
    ctx.Frame(1 / 60.f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::pair(false, std::string("offline")));

    a.Initialize(capture);
    ctx.Frame(1 / 60.f);
    EXPECT_TRUE(a.IsInitialized());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], std::pair(true, std::string()));

    // The currency is left at its default, which the recorded call shows to be USD.
    AdRevenue good;
    good.adPlatform = "ironsource";
    good.networkName = "unity";
    good.revenue = 0.25;
    // Differs from the good record only in the lower-case currency, so that alone causes the
    // refusal.
    AdRevenue bad = good;
    bad.currency = "usd";
    EXPECT_TRUE(a.LogAdRevenue(good));
    EXPECT_FALSE(a.LogAdRevenue(bad));

    EXPECT_THAT(a.Calls(), ElementsAre("SetCustomUserId(player-42)", "Initialize()", "Initialize()",
                                       "LogAdRevenue(ironsource, unity, 0.25, USD)",
                                       "LogAdRevenue(ironsource, unity, 0.25, usd)"));
    // Revenues() holds what was passed, the refused record included. A test that wants only
    // accepted records must look at the return values.
    EXPECT_THAT(a.Revenues(), ElementsAre(good, bad));
}

// Compares the double's answers with the simulated device's, then checks that the recorded
// arguments are the raw ones: 1.5 stays 1.5 and is not clamped to 1.
TEST(ScriptedHaptics, RecordsWhatTheGamePassedAndAnswersByTheRules) {
    QuietContext ctx;
    ScriptedHaptics scripted;
    SimulatedHaptics simulated;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The value 200 matches no named preset, so it is recorded as a number instead of a name.
    std::vector<std::function<bool(Haptics&)>> calls = {
        [](Haptics& h) { return h.PlayPreset(HapticPreset::Success); },
        [](Haptics& h) { return h.PlayPreset(HapticPreset::None); },
        [](Haptics& h) { return h.PlayPreset(static_cast<HapticPreset>(200)); },
        [](Haptics& h) { return h.PlayEmphasis(1.5f, 0.3f); },
        [&](Haptics& h) { return h.PlayEmphasis(nan, 0.3f); },
    };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i](scripted), calls[i](simulated)) << "call " << i;

    EXPECT_THAT(scripted.Calls(), ElementsAre("PlayPreset(Success)", "PlayPreset(None)", "PlayPreset(200)",
                                              "PlayEmphasis(1.5, 0.3)", "PlayEmphasis(nan, 0.3)"));
    // Support is on until a test turns it off, even though the context describes no device.
    EXPECT_TRUE(scripted.DeviceSupportsHaptics());
    scripted.SetDeviceSupportsHaptics(false);
    EXPECT_FALSE(scripted.DeviceSupportsHaptics());
}

} // namespace
} // namespace sdk::test
