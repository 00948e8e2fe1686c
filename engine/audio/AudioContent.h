// Audio in content files: the AudioSource component's fields, and clips named by path under the
// assets folder without extension ("Sounds/FX/WIN" is assets/Sounds/FX/WIN.wav).
#pragma once

namespace eng {

class Assets;
class AudioSystem;
class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);
// Lets fields of type AudioClipPtr name clips; finds them below the asset root's files
// (Assets::FilePath) and loads them through the audio system's cache.
void InstallAudioClipLoader(Assets& assets, AudioSystem& audio);

} // namespace eng
