// A sound loaded into memory: 16-bit PCM samples, mono or stereo, interleaved. Clips are shared
// (AudioClipPtr) and never change once made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
  public:
    // Any sample rate above zero; 1 or 2 channels. `samples` holds frames * channels values.
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(static_cast<double>(Frames()) / sampleRate_); }
    const std::vector<int16_t>& Samples() const { return samples_; }
    // Unique per clip made in this process; backends key their device buffers by it.
    uint64_t Id() const { return id_; }

  private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_;
    int channels_;
    uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
