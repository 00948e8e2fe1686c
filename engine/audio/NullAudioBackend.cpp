/*
 * Records what the audio system asks of each voice without making a sound, and answers queries
 * about the playing voices from those records.
 */
#include "engine/audio/NullAudioBackend.h"

namespace eng {

void NullAudioBackend::Start(int voice, const AudioClip& clip, const VoiceParams& params) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.playing = true;
    v.clip = &clip;
    // The name is copied so that PlayingClips need not follow the clip pointer, which is borrowed
    // and does not keep the clip alive.
    v.clipName = clip.Name();
    v.params = params;
    ++v.starts;
}

void NullAudioBackend::Stop(int voice) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.playing = false;
    v.clip = nullptr;
}

int NullAudioBackend::PlayingCount() const {
    int n = 0;
    for (const Voice& v : voices_)
        n += v.playing ? 1 : 0;
    return n;
}

std::vector<float> NullAudioBackend::PlayingGains() const {
    std::vector<float> out;
    for (const Voice& v : voices_)
        if (v.playing) out.push_back(v.params.gain);
    return out;
}

std::vector<std::string> NullAudioBackend::PlayingClips() const {
    std::vector<std::string> out;
    for (const Voice& v : voices_)
        if (v.playing) out.push_back(v.clipName);
    return out;
}

} // namespace eng
