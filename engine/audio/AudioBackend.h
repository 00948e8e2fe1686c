// What the audio system needs of a sound device. Voices are slots 0..MaxVoices()-1 that the
// system hands out; the backend only mirrors what the system decided (when a one-shot ends is
// the system's call, by game time), so the null backend and a real device behave alike.
#pragma once

#include "engine/audio/AudioClip.h"

namespace eng {

struct VoiceParams {
    float gain = 1.0f;  // final: source volume * one-shot scale * master volume, 0..1
    float pitch = 1.0f; // playback speed, > 0
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual int MaxVoices() const = 0;
    // Starts `clip` from its beginning on `voice`, replacing whatever it played.
    virtual void Start(int voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    // Holds or lets go of every voice; a voice started while paused waits too.
    virtual void SetPaused(bool paused) = 0;
};

} // namespace eng
