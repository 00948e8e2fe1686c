/*
 * Reads and writes a 32-bit integer in the current store, with a saturating add built on both.
 */
#include "src/persistence/IntProperty.h"

#include "engine/store/Store.h"

namespace Halvio::PersistenceStorage {

IntProperty::IntProperty(std::string propertyName, int defaultValue)
    : Property<int>(std::move(propertyName), defaultValue) {}

int IntProperty::Get() const {
    return detail::CurrentStore().GetInt(propertyName, defaultValue);
}

void IntProperty::Set(int val) {
    detail::CurrentStore().SetInt(propertyName, val);
}

void IntProperty::Increase(int val) {
    // With an absent key, a default of 5 and val 3, this stores 8.
    Set(detail::SaturatingAdd(Get(), val));
}

} // namespace Halvio::PersistenceStorage
