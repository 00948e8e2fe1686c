/*
 * Checks how the game classifies its screen and its platform. The shape rule is tested twice,
 * first as a plain function of width and height, then through the screen of a headless engine. The
 * platform tests are static calls without arguments, so each row's answers come from the engine
 * built just before them.
 */
#include "src/startup/PlatformUtils.h"

#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Screen.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

// The shape follows height divided by width: 1536x2048 gives 1.333 and lands on 3_4. RATIO_2_2 is
// also the answer when nothing matches, as for square, landscape or zero-width screens.
TEST(PlatformUtilsShape, ScreensSortIntoTheirShapesInOrder) {
    struct Row {
        int width, height;
        AspectRatio expected;
    } rows[] = {
        {1080, 1920, AspectRatio::RATIO_9_16},
        {1080, 2340, AspectRatio::RATIO_19x5_9},
        {1536, 2048, AspectRatio::RATIO_3_4},
        {1080, 2160, AspectRatio::RATIO_2_2},
        {600, 1000, AspectRatio::RATIO_3_5},
        {640, 960, AspectRatio::RATIO_2_3},
        {800, 1280, AspectRatio::RATIO_5_8},
        {1668, 2388, AspectRatio::RATIO_IPADPRO11},
        {1080, 2400, AspectRatio::RATIO_20_9},
        {540, 960, AspectRatio::RATIO_9_16},
        {1000, 1000, AspectRatio::RATIO_2_2},
        {1920, 1080, AspectRatio::RATIO_2_2},
        // 1.7999 is 0.0299 from 1.77, inside; 1.81 is outside every value.
        {10000, 17999, AspectRatio::RATIO_9_16},
        {100, 181, AspectRatio::RATIO_2_2},
        {0, 960, AspectRatio::RATIO_2_2},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PlatformUtils::AspectRatioOf(r.width, r.height), r.expected)
            << r.width << "x" << r.height << " gave "
            << ToString(PlatformUtils::AspectRatioOf(r.width, r.height));
}

TEST(PlatformUtilsShape, TheScreenOfTheRunningGameIsAsked) {
    eng::test::HeadlessEngine e;
    e.Ctx().Get<eng::Screen>().SetResolution(1536, 2048, false);
    EXPECT_EQ(PlatformUtils::GetAspectRatio(), AspectRatio::RATIO_3_4);
    // The same engine changes size between the two calls, so an answer cached from the first would
    // fail here.
    e.Ctx().Get<eng::Screen>().SetResolution(1080, 2340, false);
    EXPECT_EQ(PlatformUtils::GetAspectRatio(), AspectRatio::RATIO_19x5_9);
}

TEST(PlatformUtilsPlatform, EachPlatformAnswersItsTests) {
    struct Row {
        const char* platform;
        // Linux is expected to answer as Windows, so isWindows alone doesn't identify the system.
        bool android, apple, windows, mac, desktop;
    } rows[] = {
        {"android", true, false, false, false, false}, {"ios", false, true, false, false, false},
        {"linux", false, false, true, false, true},    {"windows", false, false, true, false, true},
        {"mac", false, false, false, true, true},
    };
    for (const Row& r : rows) {
        eng::test::HeadlessOptions o;
        o.platform = r.platform;
        // The platform must be in the options before this line, and the engine must outlive the
        // checks below, though none names it.
        eng::test::HeadlessEngine e(o);
        EXPECT_EQ(PlatformUtils::isAndroid(), r.android) << r.platform;
        EXPECT_EQ(PlatformUtils::isApple(), r.apple) << r.platform;
        EXPECT_EQ(PlatformUtils::isWindows(), r.windows) << r.platform;
        EXPECT_EQ(PlatformUtils::isMac(), r.mac) << r.platform;
        EXPECT_EQ(PlatformUtils::isDesktopPlatform(), r.desktop) << r.platform;
        EXPECT_FALSE(PlatformUtils::IsEditorPlatform()) << r.platform;
    }
}

} // namespace
} // namespace Halvio
