// One accepted sound effect, waiting in AudioManager's queue for the end of the frame.
#pragma once

#include "engine/audio/AudioClip.h"
#include "src/services/FxType.h"

namespace Halvio {

struct FxRequest {
    eng::AudioClipPtr clip;
    FxType type = FxType::NONE;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // 1 = normal speed
};

} // namespace Halvio
