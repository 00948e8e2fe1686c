/*
 * Polls two keys on update and hands a press to the ad manager's static entry points, logging
 * changes of time scale and master volume on the way. With no input service, or on a desktop
 * platform, it does neither.
 */
#include "src/monetisation/AdDeveloperKeys.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Input.h"
#include "src/devtools/Logs.h"
#include "src/monetisation/AdManager.h"
#include "src/startup/PlatformUtils.h"

namespace Halvio {

void AdDeveloperKeys::Update(float, float) {
    const eng::Input* input = ctx_.Find<eng::Input>();
    if (!input || PlatformUtils::isDesktopPlatform()) return;
    // What an advert does to the game, in the log, so a tester can see it freeze and fall silent.
    const eng::AudioSystem* audio = ctx_.Find<eng::AudioSystem>();
    const float scale = ctx_.GetTime().TimeScale();
    const float volume = audio ? audio->MasterVolume() : 1.0f;
    // The remembered values start at 1, so a game at normal speed and volume logs nothing; an
    // advert that sets both to 0 logs one line and its close another.
    if (AdManager::Instance() && (scale != lastScale_ || volume != lastVolume_))
        Logs::I("Developer key: time scale " + std::to_string(scale) + ", master volume " +
                std::to_string(volume) + " at game time " + std::to_string(ctx_.GetTime().GameTime()));
    lastScale_ = scale;
    lastVolume_ = volume;
    const bool rewarded = input->GetKeyDown(eng::Key::V);
    const bool interstitial = input->GetKeyDown(eng::Key::N);
    if (rewarded)
        AdManager::ShowRV(RewardedAdType::OFFLINE_EARNINGS, [this] {
            // Counts when the reward is paid, not when the key is pressed.
            ++rewards_;
            Logs::I("Developer key: test reward granted (" + std::to_string(rewards_) + ")");
        });
    if (interstitial) AdManager::ShowInterstitial();
}

} // namespace Halvio
