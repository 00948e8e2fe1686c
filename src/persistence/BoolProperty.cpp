/*
 * Translates between booleans and the store's integers, the default included.
 */
#include "src/persistence/BoolProperty.h"

#include "engine/store/Store.h"

namespace Halvio::PersistenceStorage {

BoolProperty::BoolProperty(std::string propertyName, bool defaultValue)
    : Property<bool>(std::move(propertyName), defaultValue) {}

bool BoolProperty::Get() const {
    // With an absent key and a default of true, GetInt falls back to 1, which reads true.
    return detail::CurrentStore().GetInt(propertyName, defaultValue ? 1 : 0) == 1;
}

void BoolProperty::Set(bool val) {
    detail::CurrentStore().SetInt(propertyName, val ? 1 : 0);
}

} // namespace Halvio::PersistenceStorage
