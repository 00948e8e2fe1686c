// The player's sound and vibration switches, kept in memory for the sound and haptics services
// (AudioManager, VibrationMgr) and loaded from the store on creation. The settings dialog writes
// both the store and these copies.
#pragma once

#include "src/persistence/SceneSingleton.h"

namespace Halvio {

class GameSettings : public SceneSingleton<GameSettings> {
  public:
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

  protected:
    void Awake() override;
};

} // namespace Halvio
