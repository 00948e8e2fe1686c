// Reads RIFF/WAVE files: PCM, 8 or 16 bits, mono or stereo (8-bit comes out as 16-bit). Malformed
// files give an error naming the file and what is wrong with it, never a crash.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class WavReader {
  public:
    // nullptr with the reason in `error` ("Sounds/FX/WIN.wav: 'fmt ' chunk: ...").
    static AudioClipPtr Load(const std::string& path, std::string& error);
    // The same from bytes in memory; `name` names the source in errors and becomes the clip's name.
    static AudioClipPtr Parse(const std::vector<uint8_t>& bytes, const std::string& name, std::string& error);
};

} // namespace eng
