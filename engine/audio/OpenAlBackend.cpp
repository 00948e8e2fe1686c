// OpenAL backend of the audio module: the only file that includes OpenAL.
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace eng {

// Runs fn once with file descriptor 2 pointing at a temporary file, and returns what was written
// there as lines without their newlines. Working on the descriptor also catches libraries that
// bypass this program's stderr stream. The switch affects the whole process, so other threads'
// error output during fn is caught as well.
std::vector<std::string> CaptureStderrLines(const std::function<void()>& fn) {
    std::vector<std::string> lines;
    // Text already buffered belongs to the real stderr, so it must go out before the switch.
    std::fflush(stderr);
    FILE* scratch = std::tmpfile();
    const int saved = scratch ? ::dup(STDERR_FILENO) : -1;
    if (saved < 0 || ::dup2(::fileno(scratch), STDERR_FILENO) < 0) {
        // Nowhere to catch them: the lines reach the terminal as before, the work still happens.
        if (saved >= 0) ::close(saved);
        if (scratch) std::fclose(scratch);
        fn();
        return lines;
    }
    // A destructor does the restoring, so stderr comes back even when fn throws.
    struct Restore {
        int saved;
        ~Restore() {
            // Flushed while descriptor 2 is still the scratch file; later, the buffered text would
            // land on the real stderr.
            std::fflush(stderr);
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
    };
    {
        Restore restore{saved};
        fn();
    }
    // The duplicated descriptor shares its file offset with scratch, so after the capture the
    // position is at the end of the text.
    std::rewind(scratch);
    std::string line;
    for (int c; (c = std::fgetc(scratch)) != EOF;) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    std::fclose(scratch);
    return lines;
}

// Owns the OpenAL objects. Open can give up at several points, so the destructor copes with a
// missing device, context or source list.
struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> sources;
    std::vector<bool> playing; // started and not stopped, as the system sees it
    // One device buffer per clip id, kept until the backend is destroyed. Ids are not reused, so
    // an entry whose clip is gone cannot be mistaken for a newer clip.
    std::unordered_map<uint64_t, ALuint> buffers;
    bool paused = false;

    ~Impl() {
        if (context) {
            // Sources and buffers can only be released with their context current. The order
            // matters: OpenAL refuses to delete a buffer still attached to a source, and a context
            // should not be current when it is destroyed.
            alcMakeContextCurrent(context);
            for (ALuint s : sources) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
            if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            for (auto& [id, buffer] : buffers)
                alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Uploads a clip on first use and reuses the buffer afterwards. alBufferData copies the
    // samples, so the clip may be released later.
    ALuint BufferFor(const AudioClip& clip) {
        auto it = buffers.find(clip.Id());
        if (it != buffers.end()) return it->second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const auto& s = clip.Samples();
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                     static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip.SampleRate());
        buffers.emplace(clip.Id(), buffer);
        return buffer;
    }

    void Apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, p.gain);
        alSourcef(s, AL_PITCH, p.pitch);
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(int maxVoices, std::string& error,
                                                   std::vector<std::string>& libraryLines) {
    auto impl = std::make_unique<Impl>();
    std::vector<std::string> said = CaptureStderrLines([&] { impl->device = alcOpenDevice(nullptr); });
    libraryLines.insert(libraryLines.end(), said.begin(), said.end());
    if (!impl->device) {
        error = "no audio output device";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "the audio device gave no context";
        return nullptr;
    }
    // Sounds are not positioned: every source sits on the listener.
    alListenerf(AL_GAIN, 1.0f);
    // Clears any earlier error, which the first check in the loop would otherwise take for a
    // failed alGenSources.
    alGetError();
    for (int i = 0; i < maxVoices; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        // A device may give fewer sources than asked for, and those already made are kept: if the
        // 17th of 32 fails, MaxVoices() is 16.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        impl->sources.push_back(s);
    }
    if (impl->sources.empty()) {
        error = "the audio device gave no sources";
        return nullptr;
    }
    impl->playing.assign(impl->sources.size(), false);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlBackend::~OpenAlBackend() = default;

int OpenAlBackend::MaxVoices() const {
    return static_cast<int>(impl_->sources.size());
}

void OpenAlBackend::Start(int voice, const AudioClip& clip, const VoiceParams& params) {
    ALuint s = impl_->sources[static_cast<size_t>(voice)];
    // Rewind, not stop: the initial state is how SetPaused(false) knows a voice never began.
    alSourceRewind(s);
    // OpenAL accepts a new buffer only on a source that is neither playing nor paused, which the
    // rewind has ensured.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(impl_->BufferFor(clip)));
    impl_->Apply(s, params);
    // Set even while paused, since SetPaused(false) starts only voices marked here.
    impl_->playing[static_cast<size_t>(voice)] = true;
    if (!impl_->paused) alSourcePlay(s);
}

void OpenAlBackend::Update(int voice, const VoiceParams& params) {
    impl_->Apply(impl_->sources[static_cast<size_t>(voice)], params);
}

void OpenAlBackend::Stop(int voice) {
    ALuint s = impl_->sources[static_cast<size_t>(voice)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    impl_->playing[static_cast<size_t>(voice)] = false;
}

void OpenAlBackend::SetPaused(bool paused) {
    if (paused == impl_->paused) return;
    impl_->paused = paused;
    for (size_t i = 0; i < impl_->sources.size(); ++i) {
        // Unused sources are also in the initial state, so without this check resuming would try
        // to play them too.
        if (!impl_->playing[i]) continue;
        // A sound that ran out on the device reads as stopped, so neither branch below touches it
        // and resuming does not replay it.
        ALint state = AL_STOPPED;
        alGetSourcei(impl_->sources[i], AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(impl_->sources[i]);
        // A voice started while paused is still in its initial state: play it from the start.
        if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(impl_->sources[i]);
    }
}

std::string OpenAlBackend::DeviceName() const {
    const ALCchar* n = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    return n ? n : "?";
}

} // namespace eng
