#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
// Only an identity, never reset: two clips must never share one even across contexts, or a
// backend could play the wrong buffer.
std::atomic<uint64_t> gNextClipId{1};
} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(sampleRate, 1)),
      channels_(std::clamp(channels, 1, 2)), id_(gNextClipId.fetch_add(1)) {
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

} // namespace eng
