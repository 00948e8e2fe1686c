/*
 * Collects sound requests during the frame and plays them together at its end. Play checks a
 * request against the sound switch, the loaded clips and the repeat rules, then queues it;
 * LateUpdate hands the queue to the effects source and empties it. PlayLater only delays a call to
 * Play, and the ball, plate and marbles methods put their own minimum gap in front. The switches
 * live in the store, with copies in members that Initialize reads.
 */
#include "src/services/AudioManager.h"

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/store/StoreService.h"
#include "engine/tween/Tween.h"
#include "src/persistence/Storage.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Halvio {

void AudioManager::Awake() {
    SceneSingleton::Awake();
    Initialize();
    fxAudioClips.clear();
    for (int i = 0; i < kFxTypeCount; ++i)
        fxAudioClips[i] = LoadFxClip(static_cast<FxType>(i));
}

void AudioManager::Initialize() {
    soundEnabled_ = SoundEnabled();
    musicEnabled_ = MusicEnabled();
    if (eng::AudioSource* fx = fxAudioSource.Get()) fx->SetEnabled(soundEnabled_);
    if (eng::AudioSource* music = musicAudioSource.Get()) music->SetEnabled(musicEnabled_);
    inPlayingTimeFlags_.fill(0.0);
    inPlayingFrameFlags_.fill(0);
}

eng::AudioClipPtr AudioManager::LoadFxClip(FxType type) {
    eng::Assets* assets = Ctx().Find<eng::Assets>();
    if (!assets) return nullptr;
    const std::string path = std::string(FX_FOLDER) + FxTypeName(type);
    std::string name = path;
    for (const FxClipFile& entry : clipFiles)
        if (entry.path == path) name = entry.file;
    // A missing clip is not an error here: Play reports it each time it is asked for. Clips added
    // by code answer by name; files are looked for first so that absent ones are not loaded.
    if (!assets->IsLoaded(typeid(eng::AudioClip), name) && !assets->FilePath(name + ".wav")) return nullptr;
    auto clip = assets->Load<eng::AudioClip>(name);
    return clip ? eng::AudioClipPtr(*clip) : nullptr;
}

void AudioManager::Play(FxType fxType, FxPlayMode mode, float volume, float pitch) {
    if (!Storage::SoundEnabled.Value() || fxType == FxType::NONE || !soundEnabled_) return;
    const int index = static_cast<int>(fxType);
    auto it = fxAudioClips.find(index);
    if (index < 0 || index >= kFxTypeCount || it == fxAudioClips.end() || !it->second) {
        Ctx().GetLog().Info(std::string("Requested clip not found: ") + FxTypeName(fxType));
        return;
    }
    const eng::Time& time = Ctx().GetTime();
    const size_t slot = static_cast<size_t>(index);
    if (mode == FxPlayMode::FRAME) {
        // In FRAME mode a type sounds at most once per frame, however many callers ask for it.
        if (time.FrameCount() == inPlayingFrameFlags_[slot]) return;
    } else if (time.GameTime() - inPlayingTimeFlags_[slot] < it->second->Length()) {
        return;
    }
    // Both marks are written in either mode, so a sound played in FRAME mode also holds back a
    // request that waits for the clip's length. A clip of 0.5 s accepted at 10.0 is refused to
    // such a request until 10.5.
    inPlayingTimeFlags_[slot] = time.GameTime();
    inPlayingFrameFlags_[slot] = time.FrameCount();
    // Waits here until LateUpdate, so FilterFxQueue can still withdraw it within the frame.
    fxQueue_.push_back(FxRequest{it->second, fxType, volume, pitch});
}

void AudioManager::PlayLater(float delay, FxType type, float volume) {
    // Game time, so a paused game holds the sound back; the switches are tested when it fires.
    eng::Ref<AudioManager> self(this);
    eng::tween::Manager()
        .DelayedCall(
            delay,
            [self, type, volume] {
                if (AudioManager* m = self.Get()) m->Play(type, FxPlayMode::FRAME, volume, 1.0f);
            },
            false)
        .SetLink(SelfRef());
}

void AudioManager::PlayBallSound() {
    const float now = Ctx().GetTime().TimeF();
    if (now < nextBallSound_) return;
    // The gap runs from the request, not from the sound: a call at 5.0 is heard at 5.32, and the
    // next is accepted from 6.0.
    nextBallSound_ = now + 1.0f;
    PlayLater(0.32f, Ctx().GetRandom().Range(0, 2) == 0 ? FxType::BALLS_1 : FxType::BALLS_2, 0.8f);
}

void AudioManager::PlayPlateSound() {
    const float now = Ctx().GetTime().TimeF();
    if (now < nextPlateSound_) return;
    nextPlateSound_ = now + 0.8f;
    PlayLater(0.08f, FxType::PLATE_2, 0.6f);
}

void AudioManager::PlayMarblesSound() {
    const float now = Ctx().GetTime().TimeF();
    if (now < nextMarblesSound_) return;
    nextMarblesSound_ = now + 0.15f;
    const int pick = Ctx().GetRandom().Range(0, 4);
    // The pick is added to the number of MARBLES_1, so the marbles types have to stay consecutive
    // in FxType.
    Play(static_cast<FxType>(static_cast<int>(FxType::MARBLES_1) + pick), FxPlayMode::FRAME, 1.0f, 1.0f);
}

void AudioManager::FilterFxQueue(FxType fxType) {
    // Runs from the back, so erasing an entry does not shift those still to be checked.
    for (size_t i = fxQueue_.size(); i-- > 0;)
        if (fxQueue_[i].type == fxType) fxQueue_.erase(fxQueue_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool AudioManager::MusicEnabled() const {
    // Music counts as on until a choice is stored.
    return eng::StoreService::Current().GetInt(MUSIC_ENABLED_KEY, 1) == 1;
}

void AudioManager::SetMusicEnabled(bool enabled) {
    eng::StoreService::Current().SetInt(MUSIC_ENABLED_KEY, enabled ? 1 : 0);
    musicEnabled_ = enabled;
    if (eng::AudioSource* music = musicAudioSource.Get()) {
        if (enabled) {
            // Initialize disables the source while music is off; a disabled source refuses to play.
            music->SetEnabled(true);
            // Switching on what is already on must not restart the track.
            if (!music->IsPlaying()) music->Play();
        } else {
            music->Stop();
        }
    }
}

bool AudioManager::SoundEnabled() const {
    return eng::StoreService::Current().GetInt(SOUND_ENABLED_KEY, 1) == 1;
}

void AudioManager::SetSoundEnabled(bool enabled) {
    eng::StoreService::Current().SetInt(SOUND_ENABLED_KEY, enabled ? 1 : 0);
    soundEnabled_ = enabled;
}

int AudioManager::PlayedCount(FxType type) const {
    const int i = static_cast<int>(type);
    // A type outside the table answers 0 instead of reading past the array.
    return i >= 0 && i < kFxTypeCount ? playedCounts_[static_cast<size_t>(i)] : 0;
}

void AudioManager::Report(nlohmann::json& out) const {
    nlohmann::json played = nlohmann::json::object();
    // Types not played yet are left out, so "played" may be an empty object.
    for (int i = 1; i < kFxTypeCount; ++i)
        if (playedCounts_[static_cast<size_t>(i)] > 0)
            played[FxTypeName(static_cast<FxType>(i))] = playedCounts_[static_cast<size_t>(i)];
    out = nlohmann::json::object();
    out["played"] = std::move(played);
}

void AudioManager::LateUpdate() {
    eng::AudioSource* fx = fxAudioSource.Get();
    if (fx && fx->IsActiveAndEnabled()) {
        for (const FxRequest& r : fxQueue_) {
            fx->pitch = r.pitch;
            fx->PlayOneShot(r.clip, r.volume);
            // Counts what was handed to the source, not what was requested.
            ++playedCounts_[static_cast<size_t>(r.type)];
        }
    }
    // Emptied even when the source is off, so requests from a silent stretch do not burst out
    // together later.
    fxQueue_.clear();
}

} // namespace Halvio
