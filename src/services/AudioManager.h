// The one way the game plays its short sound effects. Play filters requests (settings switches,
// one play per frame or per clip length for each type), collects the accepted ones during the
// frame and starts them all after every update, on the shared effects source. Three convenience
// calls throttle the frequent collision sounds of the runner phase.
//
// Switches: the player's switch of GameSettings (stored under "sound_enabled", read at every
// play) and the manager's own switch stored under "PLAYER_SOUND_ENABLED" both gate every effect; neither
// touches diamondHitAudioSource, which the game manager plays itself.
//
// Sections: [Scene] [Playing] [Switches] [Counters] [Frame]
#pragma once

#include "engine/audio/AudioSource.h"
#include "src/persistence/SceneSingleton.h"
#include "src/services/FxClipFile.h"
#include "src/services/FxPlayMode.h"
#include "src/services/FxRequest.h"
#include "src/services/FxType.h"

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Halvio {

class AudioManager : public SceneSingleton<AudioManager> {
  public:
    static constexpr const char* MUSIC_ENABLED_KEY = "PLAYER_MUSIC_ENABLED";
    static constexpr const char* SOUND_ENABLED_KEY = "PLAYER_SOUND_ENABLED";
    static constexpr const char* FX_FOLDER = "Sounds/FX/";

    // [SECTION] Scene
    eng::Ref<eng::AudioSource> musicAudioSource;
    eng::Ref<eng::AudioSource> fxAudioSource;
    eng::Ref<eng::AudioSource> diamondHitAudioSource;
    std::vector<FxClipFile> clipFiles;
    // One clip per FxType value (null where the file is missing), built on creation.
    std::map<int, eng::AudioClipPtr> fxAudioClips;

    // [SECTION] Playing
    // Requests one effect; refused requests leave no trace. A type without a clip logs
    // "Requested clip not found: <NAME>".
    void Play(FxType fxType, FxPlayMode mode, float volume, float pitch);
    // One of BALLS_1/BALLS_2 0.32 s later, at most once per second.
    void PlayBallSound();
    // PLATE_2 0.08 s later, at most once per 0.8 s.
    void PlayPlateSound();
    // One of MARBLES_1..4 at once, at most once per 0.15 s.
    void PlayMarblesSound();
    // Drops every request of that type from this frame's queue.
    void FilterFxQueue(FxType fxType);
    const std::vector<FxRequest>& Queue() const { return fxQueue_; }

    // [SECTION] Switches, stored as 1 or 0 (absent: 1)
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled); // also starts or stops the music source
    bool SoundEnabled() const;
    void SetSoundEnabled(bool enabled); // the sources follow at the next Initialize()
    // Reads both switches, enables the sources accordingly and clears the per-type flags.
    void Initialize();

    // [SECTION] Counters, for reports and tests (since creation)
    // Effects of that type started on the effects source.
    int PlayedCount(FxType type) const;
    // {"played": {"WIN": 1, ...}} with every type that played at least once.
    void Report(nlohmann::json& out) const;

  protected:
    void Awake() override;
    // The frame's flush: every queued request, in order, on the effects source.
    void LateUpdate() override;

  private:
    eng::AudioClipPtr LoadFxClip(FxType type);
    void PlayLater(float delay, FxType type, float volume);

    bool musicEnabled_ = true;
    bool soundEnabled_ = true;
    float nextMarblesSound_ = 0.0f;
    float nextBallSound_ = 0.0f;
    float nextPlateSound_ = 0.0f;
    // Indexed by FxType value, one slot more than there are names.
    std::array<double, kFxTypeCount + 1> inPlayingTimeFlags_{};
    std::array<int64_t, kFxTypeCount + 1> inPlayingFrameFlags_{};
    std::vector<FxRequest> fxQueue_;
    std::array<int, kFxTypeCount + 1> playedCounts_{};
};

} // namespace Halvio
