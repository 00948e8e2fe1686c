// The OpenAL Soft backend: one AL source per voice, one AL buffer per clip (uploaded on first
// play, freed with the backend). Only OpenAlBackend.cpp talks to OpenAL.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Runs `fn` with the process's stderr (file descriptor 2) sent to a scratch file and returns what
// was written there meanwhile, one entry per line. The sound libraries print straight to the
// descriptor, past any log; this keeps their words for the log instead. Whatever another thread
// prints in that moment is caught too, and handed back with the rest.
std::vector<std::string> CaptureStderrLines(const std::function<void()>& fn);

class OpenAlBackend : public AudioBackend {
  public:
    // The default output device; nullptr with the reason in `error` when there is none. What the
    // sound libraries print while the device opens (ALSA's complaints on a machine without a sound
    // card) goes to `libraryLines` instead of the terminal.
    static std::unique_ptr<OpenAlBackend> Open(int maxVoices, std::string& error,
                                               std::vector<std::string>& libraryLines);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* Name() const override { return "openal"; }
    int MaxVoices() const override;
    void Start(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetPaused(bool paused) override;
    // The device's name, for the log.
    std::string DeviceName() const;

  private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
