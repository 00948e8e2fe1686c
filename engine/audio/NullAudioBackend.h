// The backend for runs with no audio device (headless, CI, tests): plays nothing, but keeps what
// each voice would sound like, so tests can read the gains the mix would apply.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace eng {

class NullAudioBackend : public AudioBackend {
  public:
    struct Voice {
        bool playing = false;
        const AudioClip* clip = nullptr; // valid while playing
        std::string clipName;
        VoiceParams params;
        int starts = 0; // how often the voice was (re)started
    };

    explicit NullAudioBackend(int maxVoices = 32) : voices_(static_cast<size_t>(maxVoices)) {}

    const char* Name() const override { return "null"; }
    int MaxVoices() const override { return static_cast<int>(voices_.size()); }
    void Start(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override {
        voices_[static_cast<size_t>(voice)].params = params;
    }
    void Stop(int voice) override;
    void SetPaused(bool paused) override { paused_ = paused; }

    // [SECTION] What the mix would be, for tests
    const Voice& GetVoice(int voice) const { return voices_[static_cast<size_t>(voice)]; }
    bool Paused() const { return paused_; }
    int PlayingCount() const;
    // Gains of the playing voices, in voice order: what the mixer would apply to each. All zero
    // when the master volume is 0.
    std::vector<float> PlayingGains() const;
    // The names of the clips playing, in voice order.
    std::vector<std::string> PlayingClips() const;

  private:
    std::vector<Voice> voices_;
    bool paused_ = false;
};

} // namespace eng
