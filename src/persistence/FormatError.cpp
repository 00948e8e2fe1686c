/*
 * Builds the error for an unreadable stored number, with the repair commands in its message.
 */
#include "src/persistence/FormatError.h"

namespace Halvio::PersistenceStorage {

// The base class is initialised first, so the message is composed before key and text are moved
// from.
FormatError::FormatError(std::string key, std::string text)
    : std::runtime_error("stored value '" + key + "' is \"" + text +
                         "\", not a decimal 64-bit integer; fix it with `plate-runner prefs set " + key +
                         " string NUMBER` or remove it with `plate-runner prefs delete " + key + "`"),
      key_(std::move(key)), text_(std::move(text)) {}

} // namespace Halvio::PersistenceStorage
