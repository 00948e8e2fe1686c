/*
 * Connects audio to content files: it describes AudioSource's fields and operations to the
 * component registry, and gives the assets a loader that turns a clip name into a path and fetches
 * the clip through the audio system.
 */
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

void InstallAudioClipLoader(Assets& assets, AudioSystem& audio) {
    // The loader keeps references to both arguments, so the assets and the audio system must still
    // exist whenever a clip name is resolved.
    assets.SetLoader<AudioClip>(
        [&assets, &audio](std::string_view name) -> Result<std::shared_ptr<AudioClip>> {
            std::string file(name);
            if (!std::filesystem::path(file).has_extension()) file += ".wav";
            auto path = assets.FilePath(file);
            if (!path) return path.Error();
            AudioClipPtr clip = audio.LoadClip(path->string());
            if (!clip)
                return ContentError{path->generic_string(), "", "",
                                    "the audio clip cannot be read (see the log)"};
            // The cast only fits the loader's non-const type: this is the same object the audio
            // cache shares, so nobody may change it.
            return std::const_pointer_cast<AudioClip>(clip);
        },
        "audio clip");
}

} // namespace eng
