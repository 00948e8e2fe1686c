/*
 * Answers every platform question from one lookup, Kind(), and names the screen's shape by
 * comparing height / width with a small table. Nothing is cached, so the answers follow the
 * current context and screen size.
 */
#include "src/startup/PlatformUtils.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Screen.h"

#include <cmath>

namespace Halvio {
namespace {

// Platform info in the context wins over the binary's own platform, so a context can make the
// tests below answer for another device.
eng::PlatformKind Kind() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    const eng::PlatformInfo* info = ctx ? ctx->Find<eng::PlatformInfo>() : nullptr;
    return info ? info->Kind() : eng::PlatformInfo::RealPlatform();
}

} // namespace

bool PlatformUtils::isAndroid() {
    return Kind() == eng::PlatformKind::Android;
}
bool PlatformUtils::isApple() {
    return Kind() == eng::PlatformKind::IOS;
}
bool PlatformUtils::isWindows() {
    const eng::PlatformKind k = Kind();
    return k == eng::PlatformKind::Windows || k == eng::PlatformKind::Linux;
}
bool PlatformUtils::isMac() {
    return Kind() == eng::PlatformKind::MacOS;
}
// No build of this game runs inside an editor.
bool PlatformUtils::IsEditorPlatform() {
    return false;
}
bool PlatformUtils::isDesktopPlatform() {
    return isWindows() || isMac();
}

// 1080 x 1920 gives 1.778, within 0.03 of 1.77, so RATIO_9_16. The same screen on its side gives
// 0.5625, which matches no entry.
AspectRatio PlatformUtils::AspectRatioOf(int width, int height) {
    // The order matters where two values lie within EPSILON of each other's neighbours.
    static constexpr struct {
        float value;
        AspectRatio ratio;
    } kShapes[] = {
        {1.77f, AspectRatio::RATIO_9_16},      {1.66f, AspectRatio::RATIO_3_5},
        {1.33f, AspectRatio::RATIO_3_4},       {1.5f, AspectRatio::RATIO_2_3},
        {1.6f, AspectRatio::RATIO_5_8},        {2.16f, AspectRatio::RATIO_19x5_9},
        {1.43f, AspectRatio::RATIO_IPADPRO11}, {2.22f, AspectRatio::RATIO_20_9},
    };
    // Also keeps a zero width out of the division below.
    if (width <= 0 || height <= 0) return AspectRatio::RATIO_2_2;
    const float r = static_cast<float>(height) / static_cast<float>(width);
    for (const auto& shape : kShapes)
        if (std::fabs(r - shape.value) < EPSILON) return shape.ratio;
    return AspectRatio::RATIO_2_2;
}

// A screen reduced by ResolutionScript keeps its shape: 1080 x 1920 and the resulting 800 x 1422
// both give RATIO_9_16.
AspectRatio PlatformUtils::GetAspectRatio() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    const eng::Screen* screen = ctx ? ctx->Find<eng::Screen>() : nullptr;
    if (!screen) return AspectRatio::RATIO_9_16;
    return AspectRatioOf(screen->Width(), screen->Height());
}

} // namespace Halvio
