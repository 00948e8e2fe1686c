// A sound emitter on a scene object: its main clip (Play, Stop, loop) and any number of one-shots
// (PlayOneShot) that overlap each other and the main clip. Not positioned in space. Needs an
// AudioSystem in the context; without one it stays silent and never plays.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
  public:
    // [SECTION] Fields
    AudioClipPtr clip;
    float volume = 1.0f;     // 0..1, scales the main clip and every one-shot; live
    float pitch = 1.0f;      // playback speed (0.01..4): 2 plays an octave higher in half the time; live
    bool loop = false;       // the main clip starts over at its end; live
    bool playOnAwake = true; // plays the main clip whenever the source becomes enabled

    // [SECTION] Playing
    // (Re)starts the main clip from its beginning. Ignored, with a warning, when the source is
    // disabled or has no clip.
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // Plays `oneShotClip` once at volume * volumeScale, on top of whatever already sounds.
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1.0f);
    // True while the main clip or any one-shot of this source sounds (by game time, device or not).
    bool IsPlaying() const;
    // Seconds into the main clip; 0 when it is not playing.
    float Time() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioSystem* System() const;
    int voice_ = -1;
    uint64_t serial_ = 0;
};

} // namespace eng
