/*
 * Turns playback requests on a scene object into voice operations on the audio system, which holds
 * the playing state. The source keeps only a voice index and a serial for its main clip, and uses
 * the voice only while both still match, because the slot may have gone to another sound since.
 * One-shots are not remembered here; the system finds them by their owner.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"

namespace eng {

AudioSystem* AudioSource::System() const {
    return Ctx().Find<AudioSystem>();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Ctx().GetLog().Warning("AudioSource on '" + GetObject().Name() +
                               "': Play() on a disabled source is ignored");
        return;
    }
    if (!clip) {
        Ctx().GetLog().Warning("AudioSource on '" + GetObject().Name() + "': Play() with no clip is ignored");
        return;
    }
    AudioSystem* audio = System();
    if (!audio) return;
    // Restarting in place keeps the index and serial valid and stops the main clip from sounding
    // twice. Otherwise StartVoice picks a slot and writes the new serial into serial_.
    if (audio->VoiceIs(voice_, serial_))
        audio->RestartVoice(voice_, clip);
    else
        voice_ = audio->StartVoice(*this, clip, false, 1.0f, serial_);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = System()) audio->StopAllOf(*this);
    voice_ = -1;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Ctx().GetLog().Warning("AudioSource on '" + GetObject().Name() +
                               "': PlayOneShot() with no clip is ignored");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Ctx().GetLog().Warning("AudioSource on '" + GetObject().Name() +
                               "': PlayOneShot() on a disabled source is ignored");
        return;
    }
    if (AudioSystem* audio = System()) {
        // The serial is dropped, as a one-shot is later only counted or stopped through its owner.
        uint64_t serial = 0;
        audio->StartVoice(*this, std::move(oneShotClip), true, volumeScale, serial);
    }
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* audio = System();
    return audio && (audio->VoiceIs(voice_, serial_) || audio->OneShotsOf(*this) > 0);
}

float AudioSource::Time() const {
    const AudioSystem* audio = System();
    return audio && audio->VoiceIs(voice_, serial_) ? audio->VoiceTime(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace eng
