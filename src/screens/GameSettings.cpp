#include "src/screens/GameSettings.h"

#include "src/persistence/Storage.h"

namespace Halvio {

void GameSettings::Awake() {
    SceneSingleton::Awake();
    SoundEnabled = Storage::SoundEnabled.Value();
    VibrationEnabled = Storage::VibrationEnabled.Value();
}

} // namespace Halvio
