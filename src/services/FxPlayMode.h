// How AudioManager::Play keeps one effect from stacking up.
#pragma once

namespace Halvio {

enum class FxPlayMode {
    SINGLE = 0, // does not restart while its last accepted play (by the clip's length) still runs
    FRAME = 1,  // plays at most once per frame
};

} // namespace Halvio
