// A headless game on an emulated phone (or the platform asked for) with every outside service a
// scripted double, and an ad manager in the scene, for the monetisation tests.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/attribution/ScriptedAttribution.h"
#include "sdk/consent/ScriptedTrackingConsent.h"
#include "sdk/mediation/ScriptedAdMediation.h"
#include "sdk/Services.h"
#include "sdk/social/ScriptedSocial.h"
#include "src/game/GameSetup.h"
#include "src/monetisation/AdManager.h"
#include "tests/harness/HeadlessEngine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Halvio::test {

inline eng::test::HeadlessOptions OnPlatform(const std::string& platform) {
    eng::test::HeadlessOptions o;
    o.platform = platform;
    return o;
}

// The services own the doubles and the world keeps only references to them, so a test can script
// and inspect a double while the game uses it through Services.
class MonetisationWorld {
  public:
    // The doubles are in place before RegisterGame runs, so game code registered there meets them
    // and not the default services.
    explicit MonetisationWorld(const std::string& platform = "android")
        : engine(OnPlatform(platform)), ctx(engine.Ctx()),
          analytics(Svc().ReplaceAnalytics(std::make_unique<sdk::ScriptedAnalytics>())),
          attribution(Svc().ReplaceAttribution(std::make_unique<sdk::ScriptedAttribution>())),
          ads(Svc().ReplaceAdMediation(std::make_unique<sdk::ScriptedAdMediation>())),
          social(Svc().ReplaceSocial(std::make_unique<sdk::ScriptedSocial>())),
          consent(Svc().ReplaceTrackingConsent(std::make_unique<sdk::ScriptedTrackingConsent>())) {
        RegisterGame(ctx);
        // Set last, so lines logged while the engine starts or the game registers are not
        // captured. The sink holds this, so the world has to stay where it was built.
        ctx.GetLog().SetSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }

    // An ad manager on its own object, created (Awake) at once.
    AdManager& AddAdManager() {
        eng::Object& o = ctx.GetWorld().CreateObject("AdManager");
        return o.AddComponent<AdManager>();
    }

    void Frame() { engine.RunFrames(1); }
    void RunSeconds(float s) { engine.RunSeconds(s); }
    float TimeScale() const { return ctx.GetTime().TimeScale(); }
    float Volume() const { return ctx.Get<eng::AudioSystem>().MasterVolume(); }
    // Finds the text as part of any line since construction. Lines are never cleared, so a false
    // result means it has not been logged at all in this world.
    bool Logged(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != l.npos; });
    }

    // Must stay the first member: members are initialised in declaration order, and ctx and every
    // double are obtained through the engine.
    eng::test::HeadlessEngine engine;
    eng::Context& ctx;
    sdk::ScriptedAnalytics& analytics;
    sdk::ScriptedAttribution& attribution;
    sdk::ScriptedAdMediation& ads;
    sdk::ScriptedSocial& social;
    sdk::ScriptedTrackingConsent& consent;
    std::vector<std::string> lines;

  private:
    // Goes through engine, which is already built when the constructor's initialisers call this.
    sdk::Services& Svc() { return engine.Ctx().Get<sdk::Services>(); }
};

} // namespace Halvio::test
