// Reading the few stored values start-up depends on. These reads must never stop the game from
// starting: a value of the wrong type (text where a number belongs, a flag that is neither 0 nor
// 1) reads as absent, and says so once in the log.
#pragma once

#include <optional>
#include <string_view>

namespace eng {
class Store;
}

namespace Halvio {

// The integer under `key`; nullopt when absent or when the entry is not an integer (logged).
std::optional<int> ReadStartupInt(const eng::Store& store, std::string_view key);
// A 0/1 flag: true only for 1; any other value (or type) reads as absent, logged, hence false.
bool ReadStartupFlag(const eng::Store& store, std::string_view key);

} // namespace Halvio
