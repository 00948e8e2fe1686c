/*
 * Checks the simulated social service and the simulated tracking consent, both of which can answer
 * a request later than the call that made it. Tests collect answers through callbacks and run the
 * context's dispatcher to deliver queued ones. The social tests also read the JSON lines written
 * to a scratch folder, and the consent tests replace the alert with a function of their own.
 */
#include "sdk/consent/SimulatedTrackingConsent.h"
#include "sdk/social/SimulatedSocial.h"

#include "tests/sdk/SdkTestSupport.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

using test::JsonLines;
using test::QuietContext;
using test::ScratchDir;

TEST(SimulatedSocial, StartsOnTheNextFrameAndWritesWhatItIsTold) {
    QuietContext ctx;
    ScratchDir dir;
    SimulatedSocial social(dir.Path(), "ios");
    EXPECT_FALSE(social.ActivateApp()) << "refused before the start";
    bool done = false;
    social.Init([&] { done = true; }, {});
    EXPECT_FALSE(done) << "never inside the call";
    // Runs the queued callback directly, without stepping a whole frame.
    ctx.GetDispatcher().RunPending();
    EXPECT_TRUE(done);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_TRUE(social.ActivateApp());
    EXPECT_TRUE(social.SetAdvertiserTrackingEnabled(true));
    EXPECT_TRUE(social.SetNativeAdvertiserTrackingEnabled(true));
    const auto lines = JsonLines(dir.File(SimulatedSocial::kFileName));
    // The refused ActivateApp() before the start left no line, so the file begins with initialize.
    // The two tracking setters are told apart by the name field.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "initialize");
    EXPECT_EQ(lines[1]["event"], "activateApp");
    EXPECT_EQ(lines[2]["fields"]["name"], "advertiserTracking");
    EXPECT_EQ(lines[3]["fields"]["name"], "nativeAdvertiserTracking");
}

TEST(SimulatedSocial, NativeTrackingSetterOnlyOnIos) {
    QuietContext ctx;
    ScratchDir dir;
    SimulatedSocial social(dir.Path(), "android");
    EXPECT_FALSE(social.SetNativeAdvertiserTrackingEnabled(true));
    const auto warnings = test::LoggedLines(ctx, eng::LogLevel::Warning);
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "This method only works on real iOS device.");
}

TEST(SimulatedTrackingConsent, AsksOnceOnIosThenAnswersWhatWasSettled) {
    QuietContext ctx;
    ScratchDir dir;
    int asked = 0;
    // Holds the alert's answer function, so the test decides when the player responds.
    std::function<void(bool)> pending;
    SimulatedTrackingConsent consent(dir.Path(), true,
                                     [&](const std::string& title, const std::string&,
                                         const std::string& allow, const std::string&,
                                         std::function<void(bool)> answer) {
                                         ++asked;
                                         EXPECT_NE(title.find("track"), std::string::npos);
                                         EXPECT_EQ(allow, "Allow");
                                         // Moved out because the parameter ends with this call,
                                         // while the answer comes later.
                                         pending = std::move(answer);
                                     });
    std::vector<TrackingStatus> answers;
    consent.RequestAuthorization([&](TrackingStatus s) { answers.push_back(s); });
    // Joins the alert already showing instead of opening another, so asked stays at 1 and a single
    // answer serves both requests.
    consent.RequestAuthorization([&](TrackingStatus s) { answers.push_back(s); }); // alert still up
    ASSERT_TRUE(pending);
    pending(true);
    // The status is settled by the answer itself, before the dispatcher runs.
    EXPECT_EQ(consent.Status(), TrackingStatus::Authorized);
    consent.RequestAuthorization([&](TrackingStatus s) { answers.push_back(s); });
    // Delivers whatever is still queued before counting: three requests, three answers, one alert.
    ctx.GetDispatcher().RunPending();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(answers, (std::vector<TrackingStatus>{TrackingStatus::Authorized, TrackingStatus::Authorized,
                                                    TrackingStatus::Authorized}));
}

TEST(SimulatedTrackingConsent, ElsewhereItIsRestrictedWithoutAsking) {
    QuietContext ctx;
    ScratchDir dir;
    bool asked = false;
    SimulatedTrackingConsent consent(dir.Path(), false,
                                     [&](const std::string&, const std::string&, const std::string&,
                                         const std::string&, std::function<void(bool)>) { asked = true; });
    EXPECT_FALSE(consent.IsSupported());
    // Starts at a value other than the expected one, so a callback that never ran would fail the
    // last check.
    TrackingStatus got = TrackingStatus::NotDetermined;
    consent.RequestAuthorization([&](TrackingStatus s) { got = s; });
    ctx.GetDispatcher().RunPending();
    EXPECT_FALSE(asked);
    EXPECT_EQ(got, TrackingStatus::Restricted);
}

} // namespace
} // namespace sdk
