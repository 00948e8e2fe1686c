// Shared waits of game time for routines: `co_await ConstWFS::SECOND;`. Each await starts its own
// timer, so any number of routines may wait on the same object at once. The asset registry Const
// exposes this table as Const::WFS.
#pragma once

#include "engine/core/Routine.h"

namespace Halvio::Constants {

struct ConstWFS {
    ConstWFS() = delete;

    static inline const eng::Seconds POINT_ONE_SECOND{0.1f};
    static inline const eng::Seconds POINT_TWO_SECOND{0.2f};
    static inline const eng::Seconds POINT_THREE_SECOND{0.3f};
    static inline const eng::Seconds POINT_FOUR_SECOND{0.4f};
    static inline const eng::Seconds POINT_FIVE_SECOND{0.5f};
    static inline const eng::Seconds POINT_SIX_SECOND{0.6f};
    static inline const eng::Seconds POINT_SEVEN_SECOND{0.7f};
    static inline const eng::Seconds POINT_EIGHT_SECOND{0.8f};
    static inline const eng::Seconds POINT_NINE_SECOND{0.9f};
    static inline const eng::Seconds SECOND{1.0f};
    static inline const eng::Seconds SECONDS_2{2.0f};
};

} // namespace Halvio::Constants
