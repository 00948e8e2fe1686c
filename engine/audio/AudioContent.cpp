#include "engine/audio/AudioContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void InstallAudioClipLoader(Assets& assets, AudioSystem& audio, std::filesystem::path assetsDir) {
    assets.SetLoader<AudioClip>(
        [&audio, dir = std::move(assetsDir)](std::string_view name) -> Result<std::shared_ptr<AudioClip>> {
            std::filesystem::path file = dir / std::filesystem::path(std::string(name));
            if (!file.has_extension()) file += ".wav";
            // Names stay inside the assets folder: content must not reach other files of the machine.
            auto rel = file.lexically_normal().lexically_relative(dir.lexically_normal());
            if (rel.empty() || *rel.begin() == "..")
                return ContentError{file.string(), "", "",
                                    "audio clip names must stay inside the assets folder"};
            AudioClipPtr clip = audio.LoadClip(file.string());
            if (!clip)
                return ContentError{file.string(), "", "", "the audio clip cannot be read (see the log)"};
            return std::const_pointer_cast<AudioClip>(clip);
        },
        "audio clip");
}

} // namespace eng
