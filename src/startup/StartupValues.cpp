/*
 * Turns store entries into integers and flags; ReadStartupFlag builds on ReadStartupInt, so a
 * wrong type is logged there and a wrong number in the flag reader.
 */
#include "src/startup/StartupValues.h"

#include "engine/store/Store.h"
#include "src/devtools/Logs.h"

#include <string>
#include <variant>

namespace Halvio {

std::optional<int> ReadStartupInt(const eng::Store& store, std::string_view key) {
    std::optional<eng::StoreValue> value = store.Find(key);
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<int64_t>(&*value)) {
        // Checked before the cast: 3000000000 fits int64_t but not int, so it falls through to the
        // log and reads as absent.
        if (*number >= INT32_MIN && *number <= INT32_MAX) return static_cast<int>(*number);
    }
    Logs::I("Stored value \"" + std::string(key) + "\" is not a whole number; reading it as absent");
    return std::nullopt;
}

bool ReadStartupFlag(const eng::Store& store, std::string_view key) {
    std::optional<int> value = ReadStartupInt(store, key);
    if (!value) return false;
    if (*value == 0 || *value == 1) return *value == 1;
    Logs::I("Stored value \"" + std::string(key) + "\" is " + std::to_string(*value) +
            ", neither 0 nor 1; reading it as absent");
    return false;
}

} // namespace Halvio
