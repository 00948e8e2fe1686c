// The player's sound and vibration switches, which the sound and haptics services (AudioManager,
// VibrationMgr) obey. The store owns them ("sound_enabled", "vibration_enabled"): every read asks
// it and every write goes to it at once, so the settings dialog, the services and a value changed
// from outside (prefs) never disagree.
#pragma once

#include "src/persistence/SceneSingleton.h"

namespace Halvio {

class GameSettings : public SceneSingleton<GameSettings> {
  public:
    bool SoundEnabled() const;
    void SetSoundEnabled(bool enabled);
    bool VibrationEnabled() const;
    void SetVibrationEnabled(bool enabled);
};

} // namespace Halvio
