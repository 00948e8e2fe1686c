/*
 * Reads and writes a text entry in the current context's store, which is looked up on each call
 * rather than kept.
 */
#include "src/persistence/StringProperty.h"

#include "engine/store/Store.h"

namespace Halvio::PersistenceStorage {

StringProperty::StringProperty(std::string propertyName, std::string defaultValue)
    : Property<std::string>(std::move(propertyName), std::move(defaultValue)) {}

std::string StringProperty::Get() const {
    // The default is returned for a missing key, without being written.
    return detail::CurrentStore().GetString(propertyName, defaultValue);
}

void StringProperty::Set(std::string val) {
    detail::CurrentStore().SetString(propertyName, val);
}

} // namespace Halvio::PersistenceStorage
