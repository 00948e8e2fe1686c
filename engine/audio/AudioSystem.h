// The audio subsystem: loads clips, hands voices to AudioSources, and mixes them through a
// backend: OpenAL Soft on a machine with a sound device, the null backend otherwise (headless,
// CI). Either way it keeps time itself: a sound "plays" for its clip's length (divided by its
// pitch) in unscaled frame time, so game code and tests see the same playing state with or
// without a device.
//
// Play, stop and volume changes take effect in the game's state at once (IsPlaying() is true
// right after Play()); the device hears them when the queue is flushed in AfterUpdates, once per
// frame after every Update and LateUpdate.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class AudioSource;

enum class AudioBackendKind : uint8_t {
    Auto,   // OpenAL on the default device; the null backend when there is none
    Null,   // never touch a device (headless runs and tests)
    OpenAL, // the device or nothing: falls back to null with an error in the log
};

class AudioSystem : public Subsystem {
  public:
    static constexpr int kDefaultVoices = 32;

    explicit AudioSystem(Context& ctx, AudioBackendKind kind = AudioBackendKind::Auto);
    AudioSystem(Context& ctx, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // [SECTION] Clips
    // A WAV file (16- or 8-bit PCM), loaded once per path and shared. nullptr when it cannot be
    // read; the log says which file and why.
    AudioClipPtr LoadClip(const std::string& path);
    void ClearClipCache() { clips_.clear(); }

    // [SECTION] Mix
    // 0 silences everything (sounds go on playing, unheard); 1 is full volume.
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // Holds every sound where it is (the app went to the background); new sounds wait too. Reaches
    // the device at once, not at the next flush: the frame loop stops while the app is away.
    bool Paused() const { return paused_; }
    void SetPaused(bool paused);

    // [SECTION] State, for tests and tools
    AudioBackend& Backend() { return *backend_; }
    bool UsingNullBackend() const { return usingNull_; }
    // Voices playing in the game's view (including those the device has not heard yet).
    int SoundingVoices() const;

    // [SECTION] Voices, for AudioSource
    // Starts `clip` on a free voice (stealing the oldest one-shot when all are busy); returns the
    // voice and its serial number, which tells a later caller whether it is still that sound; -1
    // when the backend has no voices at all.
    int StartVoice(AudioSource& owner, AudioClipPtr clip, bool oneShot, float volumeScale, uint64_t& serial);
    // Starts the voice's sound again from the beginning.
    void RestartVoice(int voice, AudioClipPtr clip);
    bool VoiceIs(int voice, uint64_t serial) const;
    // Seconds into the voice's clip.
    float VoiceTime(int voice) const;
    void StopVoice(int voice);
    void StopAllOf(const AudioSource& owner);
    int OneShotsOf(const AudioSource& owner) const;

    // [SECTION] Frame
    void AfterUpdates() override;

  private:
    struct Voice {
        bool active = false;
        bool oneShot = false;
        AudioClipPtr clip;
        Ref<AudioSource> owner;
        float volumeScale = 1.0f;
        double position = 0.0;  // seconds into the clip
        int64_t startFrame = 0; // sounds started this frame do not age this frame
        uint64_t serial = 0;
        bool needsStart = false; // the device has not been told yet
        bool deviceOn = false;   // the device is playing it
        VoiceParams applied;
    };
    void InitBackend(AudioBackendKind kind);
    int FreeVoice();
    void Deactivate(Voice& v);

    Context& ctx_;
    std::unique_ptr<AudioBackend> backend_;
    bool usingNull_ = false;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    bool devicePaused_ = false;
    bool warnedFull_ = false;
    uint64_t nextSerial_ = 1;
};

} // namespace eng
