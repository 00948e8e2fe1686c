// A marker on the track's edges; it has no fields and does nothing (kept so content can carry it).
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class EdgePusher : public eng::Component {};

} // namespace Halvio
