/*
 * Checks the simulated analytics by what it leaves behind: the JSON lines in its file and the
 * warnings and errors in the log. Initialize() writes a line of its own, so a test's events
 * usually start at index 1 and line counts are one higher than the number of accepted events.
 * Events sent earlier are held and written after that line. The context supplies both the clock
 * that stamps events and the log that is searched, so tests move time through ctx.nowMs.
 */
#include "sdk/analytics/SimulatedAnalytics.h"

#include "SdkTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace sdk::test {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;

class SimulatedAnalyticsTest : public ::testing::Test {
  protected:
    // Reads the file afresh on each call, so it shows what has been written up to now; a result
    // taken earlier does not grow.
    std::vector<json> Lines() const { return JsonLines(dir.File(SimulatedAnalytics::kFileName)); }

    // The order matters: analytics is initialised from dir.Path(), so dir must be declared before
    // it, and both ctx and dir outlive the service.
    QuietContext ctx;
    ScratchDir dir;
    SimulatedAnalytics analytics{SimulatedAnalyticsSetup{dir.Path(), "linux", "1.0.0"}};
};

// Gives each field its own non-default value, so a field that is lost or swapped with another on
// the way through the file shows up in the comparison.
ImpressionData FullImpression() {
    ImpressionData d;
    d.auctionId = "a-1f3";
    d.adUnit = "rewarded_video";
    d.country = "DE";
    d.placement = "DoubleCoins";
    d.adNetwork = "unity";
    d.instanceName = "Bidding";
    d.instanceId = "8812";
    // Has 17 significant digits on purpose: a writer that shortened the number would fail the
    // exact comparison after reading it back.
    d.revenue = 0.012345678901234567;
    d.precision = "BID";
    d.ab = "A";
    d.segmentName = "whales";
    d.lifetimeRevenue = 1.75;
    d.encryptedCpm = "ZW5j==";
    return d;
}

// Reads the fields back with at(), which throws on a missing key, so a dropped field fails the
// test instead of passing as a default.
ImpressionData ImpressionFrom(const json& f) {
    ImpressionData d;
    d.auctionId = f.at("auctionId");
    d.adUnit = f.at("adUnit");
    d.country = f.at("country");
    d.placement = f.at("placement");
    d.adNetwork = f.at("adNetwork");
    d.instanceName = f.at("instanceName");
    d.instanceId = f.at("instanceId");
    d.revenue = f.at("revenue");
    d.precision = f.at("precision");
    d.ab = f.at("ab");
    d.segmentName = f.at("segmentName");
    d.lifetimeRevenue = f.at("lifetimeRevenue");
    d.encryptedCpm = f.at("encryptedCpm");
    return d;
}

TEST_F(SimulatedAnalyticsTest, ProgressionEventIsOneJsonLineWithTimeNameAndFields) {
    analytics.Initialize();
    ASSERT_TRUE(analytics.NewProgressionEvent(ProgressionStatus::Start, "world1", "stage1", "7"));

    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(lines[1]["event"], "progression");
    EXPECT_EQ(lines[1]["time"], "2024-05-01T09:30:00.250Z");
    // The whole object is compared, so an extra field fails as well as a missing or wrong one.
    EXPECT_EQ(lines[1]["fields"], json({{"status", "Start"},
                                        {"progression01", "world1"},
                                        {"progression02", "stage1"},
                                        {"progression03", "7"}}));
}

TEST_F(SimulatedAnalyticsTest, ProgressionRulesDecideWhatIsWritten) {
    struct Row {
        ProgressionStatus status;
        std::string p1, p2, p3;
        json fields; // null: refused
    };
    // Exactly as long as allowed; the row that adds one more "x" is the first length refused.
    const std::string longest(Analytics::kMaxProgressionLength, 'x');
    // A value outside the known statuses, as a bad cast in calling code could produce.
    const auto unknown = static_cast<ProgressionStatus>(9);
    // Levels must be filled from the first one down, so a third without a second is refused. Empty
    // trailing levels are accepted and left out of the fields, not written as empty texts.
    const std::vector<Row> rows = {
        {ProgressionStatus::Complete,
         "world1",
         "stage1",
         "12",
         {{"status", "Complete"},
          {"progression01", "world1"},
          {"progression02", "stage1"},
          {"progression03", "12"}}},
        {ProgressionStatus::Fail,
         "world1",
         "stage1",
         "",
         {{"status", "Fail"}, {"progression01", "world1"}, {"progression02", "stage1"}}},
        {ProgressionStatus::Start, "world1", "", "", {{"status", "Start"}, {"progression01", "world1"}}},
        {ProgressionStatus::Start, longest, "", "", {{"status", "Start"}, {"progression01", longest}}},
        {ProgressionStatus::Start, "", "", "", nullptr},
        {ProgressionStatus::Start, "", "stage1", "", nullptr},
        {ProgressionStatus::Start, "world1", "", "7", nullptr},
        {ProgressionStatus::Start, "world1", longest + "x", "", nullptr},
        {unknown, "world1", "stage1", "7", nullptr},
    };
    analytics.Initialize();
    std::vector<json> expected;
    size_t refused = 0;
    for (const Row& r : rows) {
        bool accepted = analytics.NewProgressionEvent(r.status, r.p1, r.p2, r.p3);
        EXPECT_EQ(accepted, !r.fields.is_null()) << r.p1 << " / " << r.p2 << " / " << r.p3;
        if (r.fields.is_null())
            ++refused;
        else
            expected.push_back(r.fields);
    }

    std::vector<json> lines = Lines();
    // Four rows are accepted, so five lines with the initialize line. The exact count proves that
    // refused rows wrote nothing.
    ASSERT_EQ(lines.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i + 1]["fields"], expected[i]);
    std::vector<std::string> warnings = LoggedLines(ctx, eng::LogLevel::Warning);
    // One warning for each of the five refused rows, and none for the accepted ones.
    EXPECT_EQ(warnings.size(), refused);
    EXPECT_THAT(warnings, Contains(HasSubstr("progression03 is set without progression02")));
}

TEST_F(SimulatedAnalyticsTest, EventsBeforeInitializeArriveAtInitializeInOrderWithTheirOwnTimes) {
    // Reporting an impression needs this subscription, and it can be made before Initialize() as
    // well.
    analytics.SubscribeMediationImpressions();
    ASSERT_TRUE(analytics.NewProgressionEvent(ProgressionStatus::Start, "world1", "stage1", "1"));
    ctx.nowMs += 1000;
    ASSERT_TRUE(analytics.NewAdEvent(AdAction::Show, AdType::Interstitial, "ironsource", "LevelEnd"));
    ctx.nowMs += 1000;
    ASSERT_TRUE(analytics.ReportImpression(FullImpression()));
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_TRUE(Lines().empty()) << "nothing may be sent before Initialize()";

    ctx.nowMs += 60'000;
    analytics.Initialize();
    ASSERT_TRUE(analytics.NewProgressionEvent(ProgressionStatus::Complete, "world1", "stage1", "1"));

    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> events, times;
    for (const json& l : lines) {
        events.push_back(l["event"]);
        times.push_back(l["time"]);
    }
    EXPECT_THAT(events,
                ::testing::ElementsAre("initialize", "progression", "ad", "impression", "progression"));
    // Initialize() runs 1 + 1 + 60 = 62 s after the first event, so its line reads 09:31:02.250
    // although it comes first. Held events keep the time of their call, so the file is in order of
    // writing, not of time.
    EXPECT_THAT(times, ::testing::ElementsAre("2024-05-01T09:31:02.250Z", "2024-05-01T09:30:00.250Z",
                                              "2024-05-01T09:30:01.250Z", "2024-05-01T09:30:02.250Z",
                                              "2024-05-01T09:31:02.250Z"));
    EXPECT_EQ(lines[1]["fields"]["status"], "Start");
    EXPECT_EQ(lines[4]["fields"]["status"], "Complete");
}

TEST_F(SimulatedAnalyticsTest, QueueBeforeInitializeIsBoundedAndSaysSoOnce) {
    // Goes five past the limit. The events are numbered from 1, so the file shows later which ones
    // were kept.
    for (size_t i = 0; i < EventFile::kMaxHeld + 5; ++i) {
        bool accepted = analytics.NewProgressionEvent(ProgressionStatus::Start, "world1", "stage1",
                                                      std::to_string(i + 1));
        EXPECT_EQ(accepted, i < EventFile::kMaxHeld) << i;
    }
    EXPECT_EQ(analytics.File().DroppedCount(), 5u);
    // Five events were dropped but only the first drop is logged, so a long wait for Initialize()
    // cannot flood the log.
    EXPECT_EQ(LoggedLines(ctx, eng::LogLevel::Warning).size(), 1u);

    analytics.Initialize();
    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), EventFile::kMaxHeld + 1);
    // The last line carries the number kMaxHeld: a full queue refuses new events and keeps the old
    // ones.
    EXPECT_EQ(lines.back()["fields"]["progression03"], std::to_string(EventFile::kMaxHeld));
}

TEST_F(SimulatedAnalyticsTest, UnwritableDataFolderIsLoggedOnceNotThrownAndRecovers) {
    // A data folder whose parent is a file cannot be created, even by root.
    std::ofstream(dir.File("blocker")) << "x";
    const std::string dataDir = dir.File("blocker") + "/data";
    SimulatedAnalytics blocked(SimulatedAnalyticsSetup{dataDir});

    EXPECT_NO_THROW({
        blocked.Initialize();
        blocked.NewProgressionEvent(ProgressionStatus::Start, "world1", "stage1", "3");
        blocked.NewAdEvent(AdAction::Loaded, AdType::Banner, "ironsource", "Menu");
    });
    // A failed write does not undo the start: the service counts as initialized and goes on taking
    // calls.
    EXPECT_TRUE(blocked.IsInitialized());
    // The initialize line counts too: that one plus the progression and the ad event make three.
    EXPECT_EQ(blocked.File().DroppedCount(), 3u);
    EXPECT_FALSE(blocked.File().LastError().empty());
    std::vector<std::string> errors = LoggedLines(ctx, eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "one line per run of failures, not one per event";
    EXPECT_THAT(errors[0], HasSubstr(dataDir + "/analytics.jsonl"));

    // The blocking file has to go first, as a folder cannot be created beneath a file.
    std::filesystem::remove(dir.File("blocker"));
    std::filesystem::create_directories(dataDir);
    EXPECT_TRUE(blocked.NewProgressionEvent(ProgressionStatus::Complete, "world1", "stage1", "3"));
    std::vector<json> lines = JsonLines(dataDir + "/analytics.jsonl");
    // Only the new event is there. The three dropped ones are not written later; the log just
    // reports how many were lost.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["fields"]["status"], "Complete");
    EXPECT_TRUE(blocked.File().LastError().empty());
    EXPECT_THAT(LoggedLines(ctx, eng::LogLevel::Info), Contains(HasSubstr("3 events were dropped")));
}

TEST_F(SimulatedAnalyticsTest, BuildLongerThan32CharactersIsRefusedAndThePreviousKept) {
    struct Row {
        std::string build;
        bool accepted;
    };
    // 32 characters but 64 bytes. This is accepted, while one more character is refused, which
    // shows that the limit counts characters and not bytes.
    std::string umlauts;
    for (int i = 0; i < 32; ++i)
        umlauts += "\xC3\xA9"; // é, two bytes each
    const std::vector<Row> rows = {
        {"1.0.0", true}, {std::string(32, '9'), true},  {std::string(33, '9'), false},
        {umlauts, true}, {umlauts + "\xC3\xA9", false}, {"", true},
    };
    // Holds the last accepted build. The first row must be an accepted one, or the at("linux")
    // below would find no entry and throw.
    std::string kept;
    for (const Row& r : rows) {
        EXPECT_EQ(analytics.SetBuild("linux", r.build), r.accepted) << r.build.size() << " bytes";
        if (r.accepted) kept = r.build;
        EXPECT_EQ(analytics.Settings().buildByPlatform.at("linux"), kept);
    }
    // Two rows have 33 characters, one in plain digits and one in two-byte characters; each gives
    // one warning.
    EXPECT_EQ(LoggedLines(ctx, eng::LogLevel::Warning).size(), 2u);
}

TEST(SimulatedAnalyticsBuild, InitializeReportsThisPlatformsBuildOrTheAppVersion) {
    struct Row {
        std::string platform;
        bool fromAppSettings;
        std::string appVersion;
        std::string build;
    };
    // The last column is the build expected in the file. The app version replaces the platform's
    // own build when asked for, and a version that is too long gives an empty build, without
    // falling back to "android-78".
    const std::vector<Row> rows = {
        {"linux", false, "1.0.0", "linux-77"},
        {"android", false, "1.0.0", "android-78"},
        {"ios", false, "1.0.0", ""}, // no build set for it
        {"android", true, "2.3.1", "2.3.1"},
        {"android", true, std::string(33, '1'), ""}, // too long to send
    };
    // Settings are fixed once Initialize() has run, so each row needs a service of its own, and a
    // fresh folder keeps its file at one line.
    for (const Row& r : rows) {
        QuietContext ctx;
        ScratchDir dir;
        SimulatedAnalytics a(SimulatedAnalyticsSetup{dir.Path(), r.platform, r.appVersion});
        // Both builds are set in each row, so picking another platform's build would show.
        a.SetBuild("linux", "linux-77");
        a.SetBuild("android", "android-78");
        a.SetBuildFromAppSettings(r.fromAppSettings);
        a.Initialize();
        std::vector<json> lines = JsonLines(dir.File(SimulatedAnalytics::kFileName));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["fields"]["build"], r.build) << r.platform << " from app " << r.fromAppSettings;
        EXPECT_EQ(lines[0]["fields"]["platform"], r.platform);
        EXPECT_EQ(lines[0]["fields"]["buildFromAppSettings"], r.fromAppSettings);
    }
}

TEST_F(SimulatedAnalyticsTest, SettingsAndUserIdAreFixedAtInitialize) {
    EXPECT_TRUE(analytics.SetCustomUserId("player-1"));
    EXPECT_TRUE(analytics.SetBuild("linux", "b1"));
    analytics.Initialize();
    // Repeated on purpose: the second call must neither write another line nor reopen the
    // settings.
    analytics.Initialize();

    EXPECT_FALSE(analytics.SetCustomUserId("player-2"));
    EXPECT_FALSE(analytics.SetBuild("linux", "b2"));
    EXPECT_FALSE(analytics.SetBuildFromAppSettings(true));
    EXPECT_EQ(analytics.Settings().buildByPlatform.at("linux"), "b1");
    EXPECT_FALSE(analytics.Settings().buildFromAppSettings);

    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << "a second Initialize() starts nothing";
    EXPECT_EQ(lines[0]["fields"], json({{"platform", "linux"},
                                        {"build", "b1"},
                                        {"buildFromAppSettings", false},
                                        {"userId", "player-1"},
                                        {"impressionsSubscribed", false}}));
    // Three refused setters and the repeated Initialize() make four warnings.
    EXPECT_EQ(LoggedLines(ctx, eng::LogLevel::Warning).size(), 4u);
}

TEST_F(SimulatedAnalyticsTest, TextsAreEscapedAndEveryEventStaysOneLine) {
    // Mixes characters that JSON must escape with two-byte and four-byte UTF-8. Keep the spaces
    // after the hex escapes: an escape swallows any hex digits that follow it directly.
    const std::string tricky = "say \"hi\" \\ new\nline\ttab \x01 \xC3\xBC \xF0\x9F\x8E\xAF";
    analytics.Initialize();
    ASSERT_TRUE(analytics.NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, "ironsource", tricky));
    // Invalid UTF-8 from an ad network costs one character, not the event.
    ASSERT_TRUE(analytics.NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, "ironsource", "bad\xFF"));

    std::vector<std::string> raw = RawLines(dir.File(SimulatedAnalytics::kFileName));
    // Counted on the raw text: an unescaped newline in the placement would split its event and
    // give more than three lines.
    ASSERT_EQ(raw.size(), 3u);
    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["fields"]["placement"], tricky);
    // The invalid byte comes back as U+FFFD, the Unicode replacement character, and the text
    // before it is kept.
    EXPECT_EQ(lines[2]["fields"]["placement"], "bad\xEF\xBF\xBD");
    EXPECT_EQ(lines[1]["fields"], json({{"action", "Clicked"},
                                        {"adType", "RewardedVideo"},
                                        {"adSdkName", "ironsource"},
                                        {"placement", tricky}}));
}

TEST_F(SimulatedAnalyticsTest, AdEventRulesDecideWhatIsWritten) {
    struct Row {
        AdAction action;
        AdType type;
        std::string sdkName, placement;
        bool accepted;
    };
    // An empty placement is accepted but an empty SDK name is not. The cast values 17 and 3 lie
    // outside their enums and are refused, as is a placement of 65 characters.
    const std::vector<Row> rows = {
        {AdAction::Show, AdType::RewardedVideo, "ironsource", "DoubleCoins", true},
        {AdAction::FailedShow, AdType::Interstitial, "ironsource", "", true},
        {AdAction::RewardReceived, AdType::RewardedVideo, "ironsource", "Revive", true},
        {AdAction::Loaded, AdType::Banner, "", "Menu", false},
        {AdAction::Loaded, AdType::Banner, "ironsource", std::string(65, 'p'), false},
        {static_cast<AdAction>(17), AdType::Banner, "ironsource", "Menu", false},
        {AdAction::Clicked, static_cast<AdType>(3), "ironsource", "Menu", false},
    };
    analytics.Initialize();
    std::vector<std::string> written;
    for (const Row& r : rows) {
        EXPECT_EQ(analytics.NewAdEvent(r.action, r.type, r.sdkName, r.placement), r.accepted) << r.placement;
        if (r.accepted) written.push_back(r.placement);
    }
    std::vector<json> lines = Lines();
    // Three accepted rows plus the initialize line make four. The refused rows must leave no
    // trace, or the indexes below would shift.
    ASSERT_EQ(lines.size(), written.size() + 1);
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(lines[i + 1]["fields"]["placement"], written[i]);
    EXPECT_EQ(lines[1]["fields"]["action"], "Show");
    EXPECT_EQ(lines[2]["fields"]["adType"], "Interstitial");
}

TEST_F(SimulatedAnalyticsTest, ImpressionsNeedTheSubscriptionAndKeepEveryField) {
    analytics.Initialize();
    // Initialize() alone is not enough: without the subscription the impression is refused, and it
    // is not kept for later either, as the line count below shows.
    EXPECT_FALSE(analytics.ReportImpression(FullImpression()));
    analytics.SubscribeMediationImpressions();
    ASSERT_TRUE(analytics.ReportImpression(FullImpression()));

    // JSON has no way to write NaN as a number, so such revenue has to be refused before it
    // reaches the file.
    ImpressionData nan = FullImpression();
    nan.revenue = std::numeric_limits<double>::quiet_NaN();
    ImpressionData negative = FullImpression();
    negative.lifetimeRevenue = -0.5;
    EXPECT_FALSE(analytics.ReportImpression(nan));
    EXPECT_FALSE(analytics.ReportImpression(negative));

    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "impression");
    EXPECT_EQ(ImpressionFrom(lines[1]["fields"]), FullImpression());
    // ImpressionFrom reads 13 fields and would not notice a further one, so the size is checked
    // separately.
    EXPECT_EQ(lines[1]["fields"].size(), 13u);
}

TEST(AnalyticsRules, CharacterCountCountsCodePointsAndBrokenBytes) {
    struct Row {
        std::string text;
        size_t count;
    };
    // A valid sequence counts as one whatever its length, and each byte outside one counts by
    // itself. "\xE2\x82x" starts a three-byte sequence that the "x" breaks off, so it gives 1 + 1
    // + 1 = 3.
    const std::vector<Row> rows = {
        {"", 0},          {"abc", 3}, {"\xC3\xA9t\xC3\xA9", 3}, {"\xF0\x9F\x8E\xAF", 1}, {"\xE2\x82\xAC", 1},
        {"\xFF\xFE", 2},  // not UTF-8 at all
        {"\xC3", 1},      // cut off
        {"\xE2\x82x", 3}, // broken sequence: each byte stands alone
    };
    for (const Row& r : rows)
        EXPECT_EQ(Analytics::CharacterCount(r.text), r.count) << r.text;
}

} // namespace
} // namespace sdk::test
