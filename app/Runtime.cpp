#include "Runtime.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioContent.h"
#include "engine/core/Content.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/render/RenderContent.h"
#include "engine/store/StoreService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DevOverlay.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiRegistry.h"
#include "sdk/Services.h"

#include <filesystem>
#include <stdexcept>

namespace app {

Runtime BuildRuntime(eng::Context& ctx, RuntimeOptions o) {
    if (!o.store) throw std::logic_error("BuildRuntime needs a store");
    Runtime rt;

    eng::PlatformKind kind = eng::PlatformInfo::RealPlatform();
    if (!o.platform.empty()) {
        std::string error;
        if (!eng::PlatformInfo::ParseName(o.platform, kind, &error)) throw std::runtime_error(error);
    }

    // Input polling order: the window pumps SDL events into Input before Input reads them.
    ctx.Add<eng::Screen>(o.width, o.height);
    ctx.Add<eng::AppLifecycle>(ctx);
    if (o.window) {
        eng::WindowOptions wo;
        wo.title = "Plate Runner";
        wo.width = o.width;
        wo.height = o.height;
        wo.fullscreen = o.fullscreen;
        wo.offscreen = o.offscreen;
        if (auto w = eng::Window::Create(ctx, wo, &rt.windowError))
            rt.window = &ctx.Adopt<eng::Window>(std::move(w));
    }
    auto& input = ctx.Add<eng::Input>(ctx);
    auto& platform = ctx.Add<eng::PlatformInfo>(ctx, kind);
    // An emulated phone reads the mouse as a finger, so the touch code paths run on a desktop.
    input.mouseEmulatesTouch = platform.IsMobile();
    ctx.Add<eng::EventSystem>(ctx); // reads Input, so it comes after it
    ctx.Add<eng::StoreService>(std::move(o.store));

    auto content = eng::AddContentServices(ctx, o.root);

    std::filesystem::path physicsFile = o.root.content / "settings" / "physics.json";
    eng::PhysicsSettings physics;
    if (std::filesystem::exists(physicsFile)) {
        auto loaded = eng::PhysicsSettings::Load(physicsFile.string());
        if (!loaded) throw std::runtime_error(loaded.Error().ToString());
        physics = *loaded;
    }
    // Tweens first: a body move a tween asks for in a physics step lands in that same step.
    ctx.Add<eng::TweenManager>(ctx).SetCapacity(500, 300);
    ctx.Add<eng::PhysicsWorld>(ctx, physics);
    auto& audio =
        ctx.Add<eng::AudioSystem>(ctx, o.audio ? eng::AudioBackendKind::Auto : eng::AudioBackendKind::Null);
    eng::RegisterAudioComponents(content.registry);
    eng::InstallAudioClipLoader(content.assets, audio);
    // The developer screenshot key saves into the data folder.
    ctx.Add<eng::Renderer>(ctx, rt.window).SetCaptureFolder(o.dataDir);
    eng::RegisterPhysicsComponents(content.registry);
    eng::RegisterRenderComponents(content.registry);
    eng::InstallRenderAssetLoaders(content.assets);
    eng::RegisterUiComponents(content.registry);
    eng::InstallFontLoader(content.assets);
    eng::UiSystem::Of(ctx);
    // The developer overlay (F1) exists wherever there is a picture; it draws nothing until shown.
    if (rt.window) ctx.Add<eng::DevOverlay>(ctx);

    sdk::Services::DesktopSetup sdkSetup;
    sdkSetup.dataDir = o.dataDir;
    sdkSetup.platform = platform.Name();
    sdkSetup.appVersion = platform.AppVersion();
    sdkSetup.emulatingPhone = platform.IsMobile() && platform.IsEmulated();
    sdkSetup.manualAdClock = o.fixedFrames;
    // The tracking question is the platform's native alert (answered by script when headless).
    sdkSetup.askPlayer = [&platform](const std::string& title, const std::string& message,
                                     const std::string& allow, const std::string& deny,
                                     std::function<void(bool)> answer) {
        eng::AlertDialog alert;
        alert.title = title;
        alert.message = message;
        alert.positiveLabel = allow;
        alert.onPositive = [answer] { answer(true); };
        alert.neutralLabel = deny;
        alert.onNeutral = [answer] { answer(false); };
        platform.ShowAlert(std::move(alert));
    };
    sdk::Services::InstallDesktop(ctx, sdkSetup);
    return rt;
}

} // namespace app
