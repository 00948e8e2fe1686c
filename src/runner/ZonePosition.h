// Where a death zone sits; only BACK changes its behaviour (its effect is placed behind the view).
#pragma once

namespace Halvio {

enum class ZonePosition { BACK = 0, DOWN = 1, WRONGBUCKET = 2 };

} // namespace Halvio
