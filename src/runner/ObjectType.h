// What a movable object is: a ball for the left basket, one for the right basket, or a coin.
#pragma once

namespace Halvio {

enum class ObjectType { Left = 0, Right = 1, Coin = 2 };

} // namespace Halvio
