/*
 * Checks platform names and flags, the screening of links before a browser is started, and the
 * alerts and reachability that PlatformInfo offers without a real device. The static helpers are
 * tested directly with tables of inputs. The fixture tests go through PlatformInfo with a replaced
 * spawner, so a link's whole path can be followed: it is screened, turned into an argument list,
 * handed to the spawner, and a refusal or failure ends up in the log. Alerts need a frame of the
 * context before their callbacks run.
 */
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/UrlLauncher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

TEST(PlatformInfoTest, EmulatedPlatformFlagsTable) {
    struct Row {
        const char* flag;
        PlatformKind kind;
        bool desktop, mobile, android, ios;
    };
    // Exactly one of desktop and mobile is true in each row, and the android and ios flags go with
    // mobile.
    const Row rows[] = {
        {"linux", PlatformKind::Linux, true, false, false, false},
        {"windows", PlatformKind::Windows, true, false, false, false},
        {"mac", PlatformKind::MacOS, true, false, false, false},
        {"android", PlatformKind::Android, false, true, true, false},
        {"ios", PlatformKind::IOS, false, true, false, true},
        {"Android", PlatformKind::Android, false, true, true, false}, // flags are not case-sensitive
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flag);
        PlatformKind kind = PlatformKind::Linux;
        ASSERT_TRUE(PlatformInfo::ParseName(r.flag, kind));
        EXPECT_EQ(kind, r.kind);
        Context ctx;
        PlatformInfo p(ctx, kind);
        EXPECT_EQ(p.IsDesktop(), r.desktop);
        EXPECT_EQ(p.IsMobile(), r.mobile);
        EXPECT_EQ(p.IsAndroid(), r.android);
        EXPECT_EQ(p.IsIOS(), r.ios);
        EXPECT_FALSE(p.IsEditor());
        // Emulated means different from the platform of this build. On Linux the linux row
        // therefore expects false and the windows row true, so the result depends on where the
        // test runs.
        EXPECT_EQ(p.IsEmulated(), kind != PlatformInfo::RealPlatform());
        // The name reads back as the flag that chose it.
        PlatformKind again;
        // The assertion has to stop the test on failure, since again has no value until ParseName
        // writes one.
        ASSERT_TRUE(PlatformInfo::ParseName(p.Name(), again));
        EXPECT_EQ(again, kind);
    }
}

TEST(PlatformInfoTest, RealPlatformOfThisBuildIsADesktop) {
    Context ctx;
    // Without an explicit kind the constructor takes the platform of the build, so nothing is
    // emulated.
    PlatformInfo p(ctx);
    EXPECT_FALSE(p.IsEmulated());
    EXPECT_TRUE(p.IsDesktop());
#if defined(__linux__)
    EXPECT_EQ(p.Kind(), PlatformKind::Linux);
#endif
}

TEST(PlatformInfoTest, UnknownPlatformFlagNamesTheValueAndTheChoices) {
    for (const char* bad : {"", "androidx", "symbian", "mac os"}) {
        SCOPED_TRACE(bad);
        // Starts from a kind that none of the bad names could stand for, so the check below shows
        // that a failed parse leaves the caller's value alone.
        PlatformKind kind = PlatformKind::IOS;
        std::string error;
        EXPECT_FALSE(PlatformInfo::ParseName(bad, kind, &error));
        EXPECT_EQ(kind, PlatformKind::IOS);
        EXPECT_NE(error.find("--platform"), std::string::npos) << error;
        // The rejected text is quoted in the message exactly as given. Names must match as a
        // whole: androidx is not taken for android, nor mac os for mac.
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
        EXPECT_NE(error.find("linux, windows, mac, android or ios"), std::string::npos) << error;
    }
}

TEST(PlatformInfoTest, AppVersionDefaultsAndCanBeSet) {
    Context ctx;
    PlatformInfo p(ctx);
    EXPECT_EQ(p.AppVersion(), "1.0.0");
    p.SetAppVersion("1.2.3");
    EXPECT_EQ(p.AppVersion(), "1.2.3");
}

TEST(UrlLauncherTest, OnlyHttpAndHttpsLinksWithAHostOpen) {
    struct Row {
        const char* url;
        bool openable;
    };
    const Row rows[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/A?b=c#d", true},
        {"https://example.com/a?q=$(touch%20x);b=`id`", true}, // harmless: never reaches a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"ftp://example.com", false},
        {"mailto:a@example.com", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"http:example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/\x7f", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        std::string why;
        EXPECT_EQ(UrlLauncher::IsOpenable(r.url, &why), r.openable);
        // The reason is filled in exactly when a link is refused, so callers can log it without a
        // second check.
        EXPECT_EQ(why.empty(), r.openable) << why;
    }
    // Length is limited too. This link has 20 + 5000 = 5020 characters, each of them acceptable in
    // a shorter link.
    EXPECT_FALSE(UrlLauncher::IsOpenable("https://example.com/" + std::string(5000, 'a')));
}

TEST(UrlLauncherTest, BrowserCommandPassesTheLinkAsOneUntouchedArgumentWithNoShell) {
    // BrowserArgv does no screening of its own. This link contains a space, which IsOpenable
    // refuses, yet it must come back byte for byte, so screening has to happen before this step.
    const std::string url = "https://example.com/a?x=1&y=2;rm -rf ~|cat$(id)'\"";
    auto argv = UrlLauncher::BrowserArgv(url);
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[1], url);
#if defined(__APPLE__)
    EXPECT_EQ(argv[0], "open");
#else
    EXPECT_EQ(argv[0], "xdg-open");
#endif
    // Elements are compared whole, so shell text inside the link does not matter here; what is
    // ruled out is a separate shell or -c argument that would make something interpret the link.
    for (const char* shell : {"sh", "/bin/sh", "bash", "/bin/bash", "-c"})
        for (const std::string& a : argv)
            EXPECT_NE(a, shell);
}

TEST(UrlLauncherTest, SpawnReportsWhetherTheProgramStarted) {
    std::string error;
    // The program is named without a path, so it has to be found through the search path. Success
    // means that it started, and says nothing about what it did afterwards.
    EXPECT_TRUE(UrlLauncher::Spawn({"true"}, &error)) << error;
    EXPECT_FALSE(UrlLauncher::Spawn({"/nonexistent/opener", "https://example.com"}, &error));
    EXPECT_NE(error.find("/nonexistent/opener"), std::string::npos) << error;
    // An empty argument list names no program and must be reported as a failure.
    EXPECT_FALSE(UrlLauncher::Spawn({}, &error));
}

// Fixture that records browser launches instead of performing them. The context is declared before
// the platform that is built on it, because members are constructed in declaration order.
class OpenUrlTest : public testing::Test {
  protected:
    OpenUrlTest() : platform(ctx) {
        // The sink swallows the output, but lines still reach Recent(), which Logged searches.
        ctx.GetLog().SetSink([](LogLevel, std::string_view) {});
        // Returning true makes PlatformInfo believe that the browser started. Tests about failure
        // install another spawner over this one.
        platform.SetSpawner([this](const std::vector<std::string>& argv, std::string*) {
            spawned.push_back(argv);
            return true;
        });
    }
    // Looks for a fragment in the recent lines, so a test need not know the full wording or any
    // prefix.
    bool Logged(const std::string& text) {
        for (const LogLine& l : ctx.GetLog().Recent())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
    Context ctx;
    PlatformInfo platform;
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(OpenUrlTest, RefusedLinksAreLoggedAndNeverReachTheLauncher) {
    EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform.OpenUrl("javascript:alert(1)"));
    // A false result alone would not prove this, since a launch that was tried and failed returns
    // false as well.
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(Logged("refused 'file:///etc/passwd'"));
    EXPECT_TRUE(Logged("only http and https"));
}

TEST_F(OpenUrlTest, AcceptedLinkStartsTheBrowserCommand) {
    EXPECT_TRUE(platform.OpenUrl("https://example.com/terms"));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], UrlLauncher::BrowserArgv("https://example.com/terms"));
}

TEST_F(OpenUrlTest, LauncherFailureIsReportedNotHidden) {
    // Replaces the recorder with a launcher that fails and writes its reason through the pointer;
    // that text must then turn up in the log.
    platform.SetSpawner([](const std::vector<std::string>&, std::string* error) {
        *error = "xdg-open: No such file or directory";
        return false;
    });
    EXPECT_FALSE(platform.OpenUrl("https://example.com"));
    EXPECT_TRUE(Logged("No such file or directory"));
}

TEST_F(OpenUrlTest, ReachabilityCanBePinned) {
    // Pinning replaces whatever the machine would report, so the result does not depend on its
    // network. Carrier data counts as reachable.
    platform.OverrideReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(platform.IsNetworkReachable());
    platform.OverrideReachability(NetworkReachability::ViaCarrierData);
    EXPECT_TRUE(platform.IsNetworkReachable());
    EXPECT_EQ(platform.Reachability(), NetworkReachability::ViaCarrierData);
}

TEST_F(OpenUrlTest, HeadlessAlertIsLoggedAndAnsweredOnTheNextFrame) {
    int positive = 0, neutral = 0;
    // The dialog lists title, message, then the positive button with its callback and the neutral
    // button with its callback.
    AlertDialog d{"Rate us", "Do you like the game?", "Yes", [&] { ++positive; },
                  "Later",   [&] { ++neutral; }};
    platform.ShowAlert(d);
    EXPECT_EQ(positive, 0); // the answer arrives on the main thread, next frame
    ctx.Frame(1 / 60.f);
    // With no scripted answer a headless alert picks the positive button.
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(neutral, 0);
    EXPECT_TRUE(Logged("Rate us: Do you like the game? [Yes] [Later] -> Yes"));

    // The scripted answer is set before the alert is shown and overrides the positive default.
    platform.ScriptAlertAnswer(AlertButton::Neutral);
    platform.ShowAlert(d);
    ctx.Frame(1 / 60.f);
    EXPECT_EQ(neutral, 1);
    EXPECT_EQ(positive, 1);

    // A one-button alert can only be answered with its one button.
    AlertDialog single{"No connection", "Try again later.", "OK", [&] { ++positive; }, "", nullptr};
    platform.ShowAlert(single);
    ctx.Frame(1 / 60.f);
    EXPECT_EQ(positive, 2);
    // Alerts are counted when shown, whichever button answers them: two with both buttons and one
    // with a single button.
    EXPECT_EQ(platform.AlertsShown(), 3);
    EXPECT_EQ(platform.LastAlertTitle(), "No connection");
}

} // namespace
} // namespace eng
