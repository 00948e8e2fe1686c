// The OpenAL Soft backend: one AL source per voice, one AL buffer per clip (uploaded on first
// play, freed with the backend). Only OpenAlBackend.cpp talks to OpenAL.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace eng {

class OpenAlBackend : public AudioBackend {
  public:
    // The default output device; nullptr with the reason in `error` when there is none.
    static std::unique_ptr<OpenAlBackend> Open(int maxVoices, std::string& error);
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
