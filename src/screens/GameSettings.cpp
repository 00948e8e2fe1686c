#include "src/screens/GameSettings.h"

#include "src/persistence/Storage.h"

namespace Halvio {

bool GameSettings::SoundEnabled() const {
    return Storage::SoundEnabled.Value();
}

void GameSettings::SetSoundEnabled(bool enabled) {
    Storage::SoundEnabled.SetValue(enabled);
}

bool GameSettings::VibrationEnabled() const {
    return Storage::VibrationEnabled.Value();
}

void GameSettings::SetVibrationEnabled(bool enabled) {
    Storage::VibrationEnabled.SetValue(enabled);
}

} // namespace Halvio
