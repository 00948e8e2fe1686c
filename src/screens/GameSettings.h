// The player's switches: sound and vibration, which the sound and haptics services (AudioManager,
// VibrationMgr) obey, and colour-blind mode, which puts a shape on each ball colour and its basket.
// The store owns them ("sound_enabled", "vibration_enabled", "colour_blind_mode"): every read asks
// it and every write goes to it at once, so the settings dialog, the services and a value changed
// from outside (prefs) never disagree, and a restart finds what the player chose.
#pragma once

#include "src/game/GameEvent.h"
#include "src/persistence/SceneSingleton.h"

namespace Halvio {

class GameSettings : public SceneSingleton<GameSettings> {
  public:
    bool SoundEnabled() const;
    void SetSoundEnabled(bool enabled);
    bool VibrationEnabled() const;
    void SetVibrationEnabled(bool enabled);
    bool ColourBlindMode() const;
    // Raises OnColourBlindModeChanged when the value changes.
    void SetColourBlindMode(bool enabled);
    // Raised with the new value; the colour marks listen to it.
    static GameEvent<bool>& OnColourBlindModeChanged();

    // The HUD's gear: shows the settings dialog (queued behind any dialog already up).
    void OpenSettingsDialog();
};

} // namespace Halvio
