#include "src/startup/PlatformUtils.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformInfo.h"

namespace Halvio {
namespace {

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

} // namespace Halvio
