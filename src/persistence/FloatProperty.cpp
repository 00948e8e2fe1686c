/*
 * Passes float reads and writes straight to the current store, looked up anew on each call.
 */
#include "src/persistence/FloatProperty.h"

#include "engine/store/Store.h"

namespace Halvio::PersistenceStorage {

FloatProperty::FloatProperty(std::string propertyName, float defaultValue)
    : Property<float>(std::move(propertyName), defaultValue) {}

float FloatProperty::Get() const {
    // The default is only handed back for an absent key; this code does not write it.
    return detail::CurrentStore().GetFloat(propertyName, defaultValue);
}

void FloatProperty::Set(float val) {
    detail::CurrentStore().SetFloat(propertyName, val);
}

} // namespace Halvio::PersistenceStorage
