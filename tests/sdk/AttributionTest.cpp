/*
 * Checks how the simulated attribution service writes ad revenue to a file of JSON lines, answers
 * a start request and refuses bad records. The fixture supplies a context on a pinned clock, a
 * scratch folder and a service writing into it. Tests drive the service, then read the file back
 * through Lines(), or step a frame so that the callback from Capture() fills answers. FullRecord()
 * and RecordFrom() are the two ends of the round trip: one builds a record, the other rebuilds it
 * from the written fields so that whole records can be compared.
 */
#include "sdk/attribution/SimulatedAttribution.h"

#include "SdkTestSupport.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <limits>
#include <optional>

namespace sdk::test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The text values all differ from one another, so a field written under another field's key shows
// up in the comparison.
AdRevenue FullRecord() {
    AdRevenue r;
    r.adPlatform = "ironsource";
    r.currency = "USD";
    // Fifteen significant digits: a writer that rounded to six would give back a different double,
    // and the comparison is exact.
    r.revenue = 0.0123456789012345;
    r.adUnitId = "unit-55";
    // The inner quotes must be escaped in the JSON line and come back unescaped.
    r.adUnitName = "Rewarded \"double\" coins";
    r.impressionId = "imp-9";
    r.networkName = "applovin";
    r.placementName = "DoubleCoins";
    r.adType = "rewarded_video";
    return r;
}

// at() throws on a missing key, so a field left out of the line fails the test instead of passing
// as a default value.
AdRevenue RecordFrom(const json& f) {
    AdRevenue r;
    r.adPlatform = f.at("adPlatform");
    r.currency = f.at("currency");
    r.revenue = f.at("revenue");
    r.adUnitId = f.at("adUnitId");
    r.adUnitName = f.at("adUnitName");
    r.impressionId = f.at("impressionId");
    r.networkName = f.at("networkName");
    r.placementName = f.at("placementName");
    r.adType = f.at("adType");
    return r;
}

struct StartAnswer {
    bool started;
    std::string error;
};

class SimulatedAttributionTest : public ::testing::Test {
  protected:
    std::vector<json> Lines() const { return JsonLines(dir.File(SimulatedAttribution::kFileName)); }
    Attribution::StartCallback Capture() {
        return [this](bool started, const std::string& error) { answers.push_back({started, error}); };
    }

    // Declaration order matters: dir must exist before attribution takes its path, and ctx,
    // declared first, is destroyed after both.
    QuietContext ctx;
    ScratchDir dir;
    SimulatedAttribution attribution{dir.Path()};
    std::vector<StartAnswer> answers;
};

TEST_F(SimulatedAttributionTest, AdRevenueRecordRoundTripsWithTheUserId) {
    attribution.SetCustomUserId("player-42");
    attribution.Initialize(Capture());
    ASSERT_TRUE(attribution.LogAdRevenue(FullRecord()));

    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(lines[0]["fields"]["userId"], "player-42");
    EXPECT_EQ(lines[1]["event"], "adRevenue");
    EXPECT_EQ(lines[1]["time"], "2024-05-01T09:30:00.250Z");
    EXPECT_EQ(RecordFrom(lines[1]["fields"]), FullRecord()) << lines[1].dump();
    EXPECT_EQ(lines[1]["fields"]["userId"], "player-42");
    // Nine record fields plus userId; an extra or lost field changes the count.
    EXPECT_EQ(lines[1]["fields"].size(), 10u);
}

TEST_F(SimulatedAttributionTest, StartIsAnsweredOnTheMainThreadAtTheNextFrame) {
    attribution.Initialize(Capture());
    EXPECT_TRUE(attribution.IsInitialized());
    EXPECT_TRUE(answers.empty()) << "the answer must not arrive inside Initialize()";
    ctx.Frame(1 / 60.f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].started);
    EXPECT_EQ(answers[0].error, "");

    // Starting again starts nothing but still answers.
    attribution.Initialize(Capture());
    ctx.Frame(1 / 60.f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].started);
    // The second Initialize() wrote no line, so only the first one's is there.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(SimulatedAttributionTest, RecordsBeforeInitializeAreSentAtStartInOrder) {
    AdRevenue first = FullRecord();
    AdRevenue second = FullRecord();
    second.impressionId = "imp-10";
    second.revenue = 0.5;
    // Accepted although nothing is on disk yet: the record is held until Initialize(), which
    // writes its own line first.
    ASSERT_TRUE(attribution.LogAdRevenue(first));
    ASSERT_TRUE(attribution.LogAdRevenue(second));
    EXPECT_TRUE(Lines().empty());

    attribution.Initialize();
    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(RecordFrom(lines[1]["fields"]), first);
    EXPECT_EQ(RecordFrom(lines[2]["fields"]), second);
}

TEST_F(SimulatedAttributionTest, RecordsTheServiceWouldRejectAreRefused) {
    struct Row {
        const char* what;
        void (*change)(AdRevenue&);
        bool accepted;
    };
    // A row changes one field of a valid record, so the verdict depends on that field alone.
    const std::vector<Row> rows = {
        {"zero revenue", [](AdRevenue& r) { r.revenue = 0.0; }, true},
        {"euro", [](AdRevenue& r) { r.currency = "EUR"; }, true},
        {"no placement", [](AdRevenue& r) { r.placementName.clear(); }, true},
        {"no ad platform", [](AdRevenue& r) { r.adPlatform.clear(); }, false},
        {"lower-case currency", [](AdRevenue& r) { r.currency = "usd"; }, false},
        {"two-letter currency", [](AdRevenue& r) { r.currency = "US"; }, false},
        {"four-letter currency", [](AdRevenue& r) { r.currency = "USDT"; }, false},
        {"NaN revenue", [](AdRevenue& r) { r.revenue = std::numeric_limits<double>::quiet_NaN(); }, false},
        {"infinite revenue", [](AdRevenue& r) { r.revenue = std::numeric_limits<double>::infinity(); },
         false},
        {"negative revenue", [](AdRevenue& r) { r.revenue = -0.01; }, false},
    };
    attribution.Initialize();
    size_t accepted = 0;
    for (const Row& row : rows) {
        AdRevenue r = FullRecord();
        row.change(r);
        EXPECT_EQ(attribution.LogAdRevenue(r), row.accepted) << row.what;
        accepted += row.accepted;
    }
    // Three of the ten rows are accepted, so the file has 3 + 1 = 4 lines with the initialize
    // line, and the other seven leave one warning apiece.
    EXPECT_EQ(Lines().size(), accepted + 1);
    EXPECT_EQ(LoggedLines(ctx, eng::LogLevel::Warning).size(), rows.size() - accepted);
}

TEST_F(SimulatedAttributionTest, UnwritableDataFolderFailsTheStartWithoutThrowing) {
    // A regular file stands where a folder is needed, so blocker/data cannot be created. The
    // temporary stream closes at the end of this statement, before the service is built.
    std::ofstream(dir.File("blocker")) << "x";
    SimulatedAttribution blocked(dir.File("blocker") + "/data");

    EXPECT_NO_THROW({
        blocked.SetCustomUserId("player-42");
        blocked.LogAdRevenue(FullRecord());
        blocked.Initialize(Capture());
        blocked.LogAdRevenue(FullRecord());
    });
    ctx.Frame(1 / 60.f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].started);
    EXPECT_THAT(answers[0].error, HasSubstr("blocker/data/attribution.jsonl"));
    // The three lost lines are the early record, the initialize line and the late record; setting
    // the user id writes none. They share a single error in the log.
    EXPECT_EQ(blocked.File().DroppedCount(), 3u);
    EXPECT_EQ(LoggedLines(ctx, eng::LogLevel::Error).size(), 1u);
}

} // namespace
} // namespace sdk::test
