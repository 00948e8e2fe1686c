/*
 * Keeps a table of voices in game time and mirrors it to a sound device once per frame. Starting
 * and stopping change only the table; AfterUpdates then ages the voices, ends those past their
 * clip's length, and sends the backend the start, update or stop that is still owed. Slots are
 * reused, so each new sound gets a fresh serial, and a caller checks VoiceIs before using an index
 * it kept. Pausing goes to the backend directly.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// At pitch 0 a voice would never reach its end and would hold its slot; at 0.01 a one-second clip
// ends after 100 seconds.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 4.0f;

bool Same(const VoiceParams& a, const VoiceParams& b) {
    return a.gain == b.gain && a.pitch == b.pitch && a.loop == b.loop;
}
} // namespace

AudioSystem::AudioSystem(Context& ctx, AudioBackendKind kind) : ctx_(ctx) {
    InitBackend(kind);
}

AudioSystem::AudioSystem(Context& ctx, std::unique_ptr<AudioBackend> backend)
    : ctx_(ctx), backend_(std::move(backend)) {
    if (!backend_) InitBackend(AudioBackendKind::Null);
    // Checks the actual type, so a null backend handed in by the caller is reported as one too.
    usingNull_ = dynamic_cast<NullAudioBackend*>(backend_.get()) != nullptr;
    voices_.resize(static_cast<size_t>(backend_->MaxVoices()));
}

AudioSystem::~AudioSystem() {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].deviceOn) backend_->Stop(static_cast<int>(i));
}

void AudioSystem::InitBackend(AudioBackendKind kind) {
    if (kind != AudioBackendKind::Null) {
        std::string error;
        std::vector<std::string> libraryLines;
        auto al = OpenAlBackend::Open(kDefaultVoices, error, libraryLines);
        // A machine without a sound card is a normal place to play: what the sound libraries said
        // about it is a developer's business, and so is the silent fallback.
        for (const std::string& line : libraryLines)
            ctx_.GetLog().Debug("Audio: " + line);
        if (al) {
            ctx_.GetLog().Debug("Audio: OpenAL on '" + al->DeviceName() + "', " +
                                std::to_string(al->MaxVoices()) + " voices");
            backend_ = std::move(al);
        } else if (kind == AudioBackendKind::OpenAL) {
            ctx_.GetLog().Error("Audio: OpenAL could not start (" + error + "); sounds are silent");
        } else {
            ctx_.GetLog().Debug("Audio: " + error + "; sounds are tracked silently");
        }
    }
    // Reached without a backend when Null was asked for or OpenAL failed. The rest of the class
    // uses backend_ without checking it, so one must exist from here on.
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>(kDefaultVoices);
        usingNull_ = true;
    }
    voices_.resize(static_cast<size_t>(backend_->MaxVoices()));
}

AudioClipPtr AudioSystem::LoadClip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string error;
    AudioClipPtr clip = WavReader::Load(path, error);
    // Failures are not cached: a file that could not be read is tried, and logged, again on the
    // next request.
    if (!clip) {
        ctx_.GetLog().Error("Audio clip " + error);
        return nullptr;
    }
    clips_.emplace(path, clip);
    return clip;
}

void AudioSystem::SetMasterVolume(float volume) {
    // A NaN or infinite volume becomes silence, as it would otherwise spread into the gain of each
    // voice.
    masterVolume_ = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    if (paused_ != devicePaused_) {
        backend_->SetPaused(paused_);
        devicePaused_ = paused_;
    }
}

int AudioSystem::SoundingVoices() const {
    int n = 0;
    for (const Voice& v : voices_)
        n += v.active ? 1 : 0;
    return n;
}

// Returns a slot that is free or has just been freed. The table must not be empty, or best would
// stay -1 and be used as an index; StartVoice checks that first.
int AudioSystem::FreeVoice() {
    int best = -1;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].active) return static_cast<int>(i);
    // All busy: the sound that has been going longest gives way, a looping one only when
    // nothing else can.
    for (int pass = 0; pass < 2 && best < 0; ++pass) {
        // The lowest serial is the oldest start. With a looping clip at serial 3 and one-shots at
        // 7 and 5, pass 0 skips the loop and picks 5; pass 1 matters only when every voice loops.
        // A restarted voice keeps its serial, so it ranks by its first start.
        for (size_t i = 0; i < voices_.size(); ++i) {
            const Voice& v = voices_[i];
            bool looping = !v.oneShot && v.owner && v.owner->loop;
            if (pass == 0 && looping) continue;
            if (best < 0 || v.serial < voices_[static_cast<size_t>(best)].serial) best = static_cast<int>(i);
        }
    }
    if (!warnedFull_) {
        warnedFull_ = true;
        ctx_.GetLog().Warning("Audio: all " + std::to_string(voices_.size()) +
                              " voices busy; the oldest sound is cut");
    }
    Deactivate(voices_[static_cast<size_t>(best)]);
    return best;
}

int AudioSystem::StartVoice(AudioSource& owner, AudioClipPtr clip, bool oneShot, float volumeScale,
                            uint64_t& serial) {
    if (voices_.empty()) return -1; // a backend with no voices plays nothing
    int index = FreeVoice();
    Voice& v = voices_[static_cast<size_t>(index)];
    v.active = true;
    v.oneShot = oneShot;
    v.owner = Ref<AudioSource>(&owner);
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    v.clip = std::move(clip);
    v.position = 0.0;
    v.startFrame = ctx_.GetTime().FrameCount();
    // Serials begin at 1, so the 0 in a source that has never played matches no started voice.
    v.serial = serial = nextSerial_++;
    // If the slot was taken from a sound the device still plays, deviceOn is still set; the next
    // flush sends Start, which replaces that sound, so no separate Stop is needed.
    v.needsStart = true;
    return index;
}

// Keeps the serial, so the handle stored in the source stays valid. The index is not checked here;
// the caller must have confirmed it with VoiceIs.
void AudioSystem::RestartVoice(int voice, AudioClipPtr clip) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.clip = std::move(clip);
    v.position = 0.0;
    v.startFrame = ctx_.GetTime().FrameCount();
    v.needsStart = true;
}

bool AudioSystem::VoiceIs(int voice, uint64_t serial) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[static_cast<size_t>(voice)];
    return v.active && v.serial == serial;
}

float AudioSystem::VoiceTime(int voice) const {
    return static_cast<float>(voices_[static_cast<size_t>(voice)].position);
}

void AudioSystem::StopVoice(int voice) {
    Deactivate(voices_[static_cast<size_t>(voice)]);
}

void AudioSystem::StopAllOf(const AudioSource& owner) {
    for (Voice& v : voices_)
        if (v.active && v.owner.Get() == &owner) Deactivate(v);
}

int AudioSystem::OneShotsOf(const AudioSource& owner) const {
    int n = 0;
    for (const Voice& v : voices_)
        n += (v.active && v.oneShot && v.owner.Get() == &owner) ? 1 : 0;
    return n;
}

void AudioSystem::Deactivate(Voice& v) {
    // The device hears the stop at the next flush (deviceOn stays set until then).
    v.active = false;
    // A sound started and stopped before the next flush therefore never reaches the device.
    v.needsStart = false;
    v.clip.reset();
    v.owner.Reset();
}

void AudioSystem::AfterUpdates() {
    // While paused, time stands still but the loop still runs, so stops and volume changes go on
    // reaching the device.
    const double dt = paused_ ? 0.0 : static_cast<double>(ctx_.GetTime().UnscaledDeltaTime());
    const int64_t frame = ctx_.GetTime().FrameCount();
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        const int index = static_cast<int>(i);
        const AudioSource* src = v.active ? v.owner.Get() : nullptr;
        // A voice whose owner is gone ends here, before src is read below.
        if (v.active && !src) Deactivate(v);
        if (v.active) {
            const float pitch = std::clamp(src->pitch, kMinPitch, kMaxPitch);
            const bool loop = !v.oneShot && src->loop;
            const double length = v.clip->Length();
            // With frames of 0.1 s, a 0.5 s clip at pitch 2 stays at 0 in its first frame, then
            // moves to 0.2, 0.4 and 0.6, and ends there.
            if (v.startFrame < frame) {
                v.position += dt * pitch;
                if (v.position >= length) {
                    // The overshoot is kept so a loop does not drift: 1.05 in a one-second clip
                    // becomes 0.05. A clip with no samples has length 0, for which fmod gives NaN,
                    // so it ends even when looping.
                    if (loop && length > 0.0)
                        v.position = std::fmod(v.position, length);
                    else
                        Deactivate(v);
                }
            }
            if (v.active) {
                VoiceParams p{Clamp01(src->volume) * v.volumeScale * masterVolume_, pitch, loop};
                if (v.needsStart) {
                    backend_->Start(index, *v.clip, p);
                    v.needsStart = false;
                    v.deviceOn = true;
                    v.applied = p;
                } else if (!Same(p, v.applied)) {
                    backend_->Update(index, p);
                    v.applied = p;
                }
                continue;
            }
        }
        // Only inactive voices get here. Clearing deviceOn makes sure the device is told once, not
        // every frame.
        if (v.deviceOn) {
            backend_->Stop(index);
            v.deviceOn = false;
        }
    }
}

} // namespace eng
