/*
 * Passes each switch straight to and from Storage and keeps no copy of its own; colour-blind mode
 * also raises an event.
 */
#include "src/screens/GameSettings.h"

#include "src/dialogs/DialogMgr.h"
#include "src/persistence/Storage.h"
#include "src/screens/SettingsDialog.h"

namespace Halvio {

namespace {
// An empty type that only serves to tell this event apart from other context events.
struct ColourBlindModeChangedTag {};
} // namespace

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

bool GameSettings::ColourBlindMode() const {
    return Storage::ColourBlindMode.Value();
}

void GameSettings::SetColourBlindMode(bool enabled) {
    // Compared before the write, which replaces the old value. Setting true over true raises
    // nothing; a real change is raised after storing, so listeners read the new value.
    const bool changed = Storage::ColourBlindMode.Value() != enabled;
    Storage::ColourBlindMode.SetValue(enabled);
    if (changed) OnColourBlindModeChanged().Raise(enabled);
}

GameEvent<bool>& GameSettings::OnColourBlindModeChanged() {
    return ContextEvent<ColourBlindModeChangedTag, bool>(eng::Context::Current());
}

void GameSettings::OpenSettingsDialog() {
    DialogMgr::Show<SettingsDialog>();
}

} // namespace Halvio
