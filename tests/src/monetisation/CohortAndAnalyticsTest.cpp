/*
 * Checks how the game picks its test cohort, builds the analytics label, starts the attribution
 * and social SDKs, asks for tracking consent and opens web addresses. Apart from the table tests
 * of pure functions, each test builds a MonetisationWorld, runs the real component in it and reads
 * the result back from a scripted double, from Storage or from the captured log. The order inside
 * a test matters: stored values go in first, then HalvioAB is initialised, then the component that
 * depends on it. SDK answers arrive only when the test delivers them, so the state before an
 * answer can be checked too.
 */
#include "engine/platform/PlatformInfo.h"
#include "src/monetisation/ATConsent.h"
#include "src/monetisation/FBMgr.h"
#include "src/monetisation/HalvioAB.h"
#include "src/monetisation/HalvioConstants.h"
#include "src/monetisation/HalvioGA.h"
#include "src/monetisation/HalvioSingular.h"
#include "src/persistence/Storage.h"
#include "tests/src/monetisation/MonetisationWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace Halvio {
namespace {

using test::MonetisationWorld;

// [SECTION] Cohorts

struct DrawCase {
    float draw;
    int cohorts;     // entries of share 1/cohorts
    int expectIndex; // -1: none
};

class CohortDraw : public ::testing::TestWithParam<DrawCase> {};

// Entry i is expected when the draw is below share * (i + 1) and not below an earlier bound. With
// three cohorts, 0.6666 is past the first bound of about 0.3333 but under the second of about
// 0.6667, so index 1 wins. With two, a draw of 0.5 equals the first bound and therefore goes to
// index 1.
TEST_P(CohortDraw, FirstEntryBelowItsSingleShareBound) {
    const DrawCase& c = GetParam();
    std::vector<std::string> tests;
    for (int i = 0; i < c.cohorts; ++i)
        tests.push_back("c" + std::to_string(i));
    // The share is the same float division as in the 1.0f / 3.0f row, so that draw equals the
    // first bound exactly.
    const std::string got = HalvioAB::CohortForDraw(tests, 1.0f / static_cast<float>(c.cohorts), c.draw);
    // An index of -1 must not reach the vector, where the cast would turn it into a huge position;
    // no match is expected as an empty string.
    EXPECT_EQ(got, c.expectIndex < 0 ? std::string() : tests[static_cast<size_t>(c.expectIndex)]);
}

INSTANTIATE_TEST_SUITE_P(
    HalvioAB, CohortDraw,
    ::testing::Values(DrawCase{0.0f, 1, 0}, DrawCase{0.999999f, 1, 0}, DrawCase{1.0f, 1, -1},
                      DrawCase{0.0f, 3, 0}, DrawCase{0.3333f, 3, 0},
                      // 1/3 in single precision is a hair above 0.33333331: the draw equal to it
                      // is not below the first bound.
                      DrawCase{1.0f / 3.0f, 3, 1}, DrawCase{0.6666f, 3, 1}, DrawCase{0.99f, 3, 2},
                      // 3 * (1/3) rounds to exactly 1 in single precision, so 1 matches nothing.
                      DrawCase{1.0f, 3, -1}, DrawCase{0.5f, 2, 1}));

// The list holds a single cohort, as index 1 is already outside it for OverrideAB, so any draw
// below 1 gives test1_control and the test needs no fixed random value.
TEST(HalvioAB, FirstLaunchDrawsTheControlCohortAndKeepsIt) {
    MonetisationWorld w;
    EXPECT_EQ(HalvioAB::CACHED_COHORT(), "");
    // "Default" is what untouched storage holds, and it counts as no cohort yet.
    EXPECT_EQ(Storage::AB_GA_CohortName.Value(), "Default");
    HalvioAB::Initialize();
    EXPECT_EQ(HalvioAB::CACHED_COHORT(), "test1_control");
    EXPECT_EQ(Storage::AB_GA_CohortName.Value(), "test1_control");
    EXPECT_TRUE(HalvioAB::IsControl());
    EXPECT_TRUE(w.Logged("AB Cohort not set, rolling new ab cohort for user"));
    EXPECT_TRUE(HalvioAB::IsCohortAvailable("test1_control"));
    // Cohort names are matched with their case.
    EXPECT_FALSE(HalvioAB::IsCohortAvailable("TEST1_control"));
}

// Only the "Default" value leads to a draw. A name that has left the list is kept, and so is an
// empty string, which counts as a stored choice.
TEST(HalvioAB, StoredCohortIsNeverRedrawnEvenOutsideTheList) {
    for (const char* stored : {"test0_old", ""}) {
        // A new world for each value gives an empty log, so the check that nothing was rolled
        // covers this pass alone.
        MonetisationWorld w;
        Storage::AB_GA_CohortName.SetValue(stored);
        HalvioAB::Initialize();
        EXPECT_EQ(HalvioAB::CACHED_COHORT(), stored);
        EXPECT_EQ(Storage::AB_GA_CohortName.Value(), stored);
        EXPECT_FALSE(HalvioAB::IsControl());
        EXPECT_FALSE(w.Logged("rolling new ab cohort"));
    }
}

TEST(HalvioAB, OverrideTakesEffectAtOnceAndForLaterRuns) {
    MonetisationWorld w;
    Storage::AB_GA_CohortName.SetValue("test0_old");
    HalvioAB::Initialize();
    // The override replaces both the cached and the stored cohort without another Initialize.
    HalvioAB::OverrideAB(0);
    EXPECT_EQ(HalvioAB::CACHED_COHORT(), "test1_control");
    EXPECT_EQ(Storage::AB_GA_CohortName.Value(), "test1_control");
    HalvioAB::OverrideAB(1); // outside the list: ignored
    HalvioAB::OverrideAB(-1);
    EXPECT_EQ(HalvioAB::CACHED_COHORT(), "test1_control");
}

// [SECTION] Analytics start

struct LabelCase {
    const char* version;
    const char* cohort;
    const char* campaign;
    const char* expect;
};

class BuildLabel : public ::testing::TestWithParam<LabelCase> {};

// The label is the version, a space, the cohort, an underscore and then "roas" or "norm". The
// campaign counts as roas when it contains those four letters anywhere in any case, so fb_ROAS_us
// does and roa_campaign does not. Empty parts keep their separators, which gives "1.4 _norm".
TEST_P(BuildLabel, VersionCohortAndCampaignKind) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(HalvioGA::BuildLabel(c.version, c.cohort, c.campaign), c.expect);
}

INSTANTIATE_TEST_SUITE_P(
    HalvioGA, BuildLabel,
    ::testing::Values(LabelCase{"1.4", "test1_control", "fb_ROAS_us", "1.4 test1_control_roas"},
                      LabelCase{"1.4", "test1_control", "roas", "1.4 test1_control_roas"},
                      LabelCase{"1.4", "test1_control", "RoAs", "1.4 test1_control_roas"},
                      LabelCase{"1.4", "test1_control", "roa_campaign", "1.4 test1_control_norm"},
                      LabelCase{"1.4", "test1_control", "", "1.4 test1_control_norm"},
                      LabelCase{"1.4", "", "", "1.4 _norm"},
                      LabelCase{"2.0.1", "Default", "x", "2.0.1 Default_norm"}));

struct StartCase {
    const char* platform;
    const char* version;
    const char* cohort;
    const char* expectBuild; // the build the phone's entry holds after the start
};

class AnalyticsStart : public ::testing::TestWithParam<StartCase> {};

// The full label for version 12.40.7 has 42 characters, and the phone's entry keeps the first 32,
// ending in "cohort" with "_name_norm" dropped.
TEST_P(AnalyticsStart, PhoneBuildIsTheLabelCutTo32Characters) {
    const StartCase& c = GetParam();
    MonetisationWorld w(c.platform);
    w.ctx.Get<eng::PlatformInfo>().SetAppVersion(c.version);
    // Stored before HalvioAB::Initialize, which then keeps this cohort instead of drawing one; set
    // later, it would not be in the cache.
    Storage::AB_GA_CohortName.SetValue(c.cohort);
    Storage::UserId.SetValue("u-1");
    HalvioAB::Initialize();
    // Initialized() is static, so this also checks that a start made by an earlier row does not
    // carry over into a new world.
    EXPECT_FALSE(HalvioGA::Initialized());
    eng::Object& o = w.ctx.GetWorld().CreateObject("GA");
    o.AddComponent<HalvioGA>().Initialize();
    EXPECT_TRUE(HalvioGA::Initialized());
    EXPECT_TRUE(w.analytics.IsInitialized());
    EXPECT_TRUE(w.analytics.IsSubscribedToImpressions());
    EXPECT_EQ(w.analytics.CustomUserId(), "u-1");
    EXPECT_FALSE(w.analytics.Settings().buildFromAppSettings);
    const auto& builds = w.analytics.Settings().buildByPlatform;
    // Asserted first because at() throws when the platform has no entry.
    ASSERT_TRUE(builds.count(c.platform));
    EXPECT_EQ(builds.at(c.platform), c.expectBuild);
}

INSTANTIATE_TEST_SUITE_P(
    HalvioGA, AnalyticsStart,
    ::testing::Values(StartCase{"android", "1.4", "test1_control", "1.4 test1_control_norm"},
                      // 33 characters: reported with its first 32.
                      StartCase{"ios", "1.4.2", "test1_control_longer_", "1.4.2 test1_control_longer__norm"},
                      StartCase{"android", "12.40.7", "test1_a_very_long_cohort_name",
                                "12.40.7 test1_a_very_long_cohort"}));

TEST(HalvioGA, LabelLongerThan32IsLoggedWhenCut) {
    MonetisationWorld w("ios");
    w.ctx.Get<eng::PlatformInfo>().SetAppVersion("1.4.2");
    Storage::AB_GA_CohortName.SetValue("test1_control_longer_x");
    HalvioAB::Initialize();
    eng::Object& o = w.ctx.GetWorld().CreateObject("GA");
    o.AddComponent<HalvioGA>().Initialize();
    // The whole label has 33 characters, so the cut takes just the final "m" and the log quotes
    // what is left.
    EXPECT_TRUE(w.Logged("\"1.4.2 test1_control_longer_x_nor\""));
}

// On a desktop the phone entries keep the plain app version, here the 1.0.0 the world starts with,
// and no entry is added for the desktop itself.
TEST(HalvioGA, OnADesktopTheBuildStaysTheVersion) {
    MonetisationWorld w("linux");
    HalvioAB::Initialize();
    eng::Object& o = w.ctx.GetWorld().CreateObject("GA");
    o.AddComponent<HalvioGA>().Initialize();
    EXPECT_EQ(w.analytics.Settings().buildByPlatform.at("android"), "1.0.0");
    EXPECT_EQ(w.analytics.Settings().buildByPlatform.count("linux"), 0u);
}

TEST(HalvioSingular, StartsAttributionUnderTheStoredUser) {
    MonetisationWorld w;
    Storage::UserId.SetValue("player-9");
    eng::Object& o = w.ctx.GetWorld().CreateObject("Singular");
    o.AddComponent<HalvioSingular>().Initialize();
    EXPECT_TRUE(w.attribution.IsInitialized());
    EXPECT_EQ(w.attribution.CallsTo("SetCustomUserId"),
              (std::vector<std::string>{"SetCustomUserId(player-9)"}));
}

// [SECTION] Social SDK

TEST(FBMgr, StartsThenActivatesAndSwitchesTrackingOn) {
    MonetisationWorld w;
    eng::Object& o = w.ctx.GetWorld().CreateObject("FB");
    FBMgr& fb = o.AddComponent<FBMgr>();
    fb.Initialize();
    EXPECT_TRUE(w.Logged("Calling FB Init"));
    // Init is only a request at this point; activation has to wait for the SDK's answer, which
    // CompleteInit delivers.
    EXPECT_TRUE(w.social.CallsTo("ActivateApp").empty());
    ASSERT_TRUE(w.social.CompleteInit());
    EXPECT_TRUE(w.Logged("Properly initialized FB"));
    // Comparing the whole call list fixes the order as well: activation comes before the three
    // tracking switches.
    EXPECT_EQ(w.social.Calls(),
              (std::vector<std::string>{"Init()", "ActivateApp()", "SetAdvertiserTrackingEnabled(true)",
                                        "SetAutoLogAppEventsEnabled(true)",
                                        "SetAdvertiserIDCollectionEnabled(true)"}));
    // Started already: the next call goes straight to activation.
    fb.Initialize();
    EXPECT_EQ(w.social.CallsTo("Init").size(), 1u);
    EXPECT_EQ(w.social.CallsTo("ActivateApp").size(), 2u);
}

TEST(FBMgr, FailedStartIsOnlyLoggedAndALateAnswerAfterTheManagerIsSafe) {
    MonetisationWorld w;
    eng::Object& o = w.ctx.GetWorld().CreateObject("FB");
    o.AddComponent<FBMgr>().Initialize();
    // Set after Initialize, since the outcome is decided when CompleteInit answers the pending
    // request.
    w.social.FailNextInit();
    ASSERT_TRUE(w.social.CompleteInit());
    EXPECT_TRUE(w.Logged("Failed to Initialize the Facebook SDK"));
    EXPECT_TRUE(w.social.CallsTo("ActivateApp").empty());

    eng::Object& o2 = w.ctx.GetWorld().CreateObject("FB2");
    w.ctx.GetWorld().Destroy(o);
    w.engine.RunFrames(1);
    o2.AddComponent<FBMgr>().Initialize();
    w.ctx.GetWorld().Destroy(o2);
    // The frame after Destroy lets the object go before the answer arrives, so the callback finds
    // no manager.
    w.engine.RunFrames(1);
    EXPECT_TRUE(w.social.CompleteInit()); // nobody left to tell: dropped
    EXPECT_TRUE(w.social.CallsTo("ActivateApp").empty());
}

// [SECTION] Tracking consent

struct ConsentCase {
    // Becomes the test's name through the generator below, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* platform;
    sdk::TrackingStatus before;
    int answer;               // -1 none, 0 refuse, 1 allow
    const char* expectAction; // "accept", "decline", "already", ""
    bool expectAllowed;
};

class TrackingConsent : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(TrackingConsent, ExactlyOneActionRuns) {
    const ConsentCase& c = GetParam();
    MonetisationWorld w(c.platform);
    w.consent.SetStatus(c.before);
    eng::Object& o = w.ctx.GetWorld().CreateObject("ATT");
    ATConsent& att = o.AddComponent<ATConsent>();
    // Collects every action that runs, so a second action or a repeated one fails the comparison
    // just as a missing one does.
    std::vector<std::string> ran;
    att.RequestIDFA([&] { ran.push_back("accept"); }, [&] { ran.push_back("decline"); },
                    [&] { ran.push_back("already"); });
    if (c.answer >= 0) {
        EXPECT_TRUE(att.IsIDFACheckRunning());
        EXPECT_TRUE(w.consent.Answer(c.answer == 1));
    }
    // Also called in rows already answered, where it must not run a further action.
    w.consent.DeliverSettled();
    EXPECT_FALSE(att.IsIDFACheckRunning());
    EXPECT_EQ(ran, std::string_view(c.expectAction).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.expectAction});
    // The value follows the tracking status on iOS, whichever action ran: "already" goes with true
    // when authorised and false when denied. On Android it stays false even with an authorised
    // status.
    EXPECT_EQ(att.GetIDFAValue(), c.expectAllowed);
}

INSTANTIATE_TEST_SUITE_P(
    ATConsent, TrackingConsent,
    ::testing::Values(
        ConsentCase{"IosAllows", "ios", sdk::TrackingStatus::NotDetermined, 1, "accept", true},
        ConsentCase{"IosRefuses", "ios", sdk::TrackingStatus::NotDetermined, 0, "decline", false},
        ConsentCase{"IosSettledBefore", "ios", sdk::TrackingStatus::Authorized, -1, "already", true},
        ConsentCase{"IosDeniedBefore", "ios", sdk::TrackingStatus::Denied, -1, "already", false},
        ConsentCase{"AndroidOnlyKeepsTheActions", "android", sdk::TrackingStatus::Authorized, -1, "", false}),
    [](const auto& row) { return std::string(row.param.name); });

// [SECTION] Web addresses

TEST(HalvioConstants, AddressesComeFromConfigurationAndOnlyWebOnesOpen) {
    MonetisationWorld w;
    EXPECT_EQ(HalvioConstants::HALVIO_PRIVACY_POLICY_URL(), "https://halvio.example.com/privacy_policy.html");
    EXPECT_EQ(HalvioConstants::HALVIO_TERMS_OF_SERVICE_URL(),
              "https://halvio.example.com/terms_of_service.html");
    EXPECT_EQ(HalvioConstants::HALVIO_WEBSITE_URL(), "https://halvio.example.com/");
    std::vector<std::string> opened;
    // Takes the place of launching a program: it records the last argument and reports success, so
    // nothing really opens.
    w.ctx.Get<eng::PlatformInfo>().SetSpawner([&](const std::vector<std::string>& argv, std::string*) {
        opened.push_back(argv.back());
        return true;
    });
    struct Row {
        const char* url;
        bool opens;
    };
    for (Row r :
         {Row{"https://halvio.example.com/privacy_policy.html", true}, Row{"HTTP://a.example/x", true},
          Row{"file:///etc/passwd", false}, Row{"javascript:alert(1)", false}, Row{"https://", false},
          Row{"http:///path", false}, Row{"https://a.example/with space", false}, Row{"", false}}) {
        const size_t before = opened.size();
        HalvioConstants::OpenUrl(r.url);
        EXPECT_EQ(opened.size() - before, r.opens ? 1u : 0u) << r.url;
    }
}

} // namespace
} // namespace Halvio
