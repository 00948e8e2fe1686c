// A text per key, stored as text under the composed key.
#pragma once

#include "engine/store/Store.h"
#include "src/persistence/DynamicProperty.h"

namespace Halvio::PersistenceStorage {

// The handle keeps no text itself: with the prefix "name" and the key 3, both Get and Set work on
// the store entry "name3".
template <class K> class DynamicStringProperty : public DynamicProperty<K, std::string> {
  public:
    DynamicStringProperty(std::string propertyName, std::string defaultValue)
        : DynamicProperty<K, std::string>(std::move(propertyName), std::move(defaultValue)) {}

    std::string Get(const K& variable) const override {
        // `this->` is required because the base class depends on K; without it the compiler would
        // not look there for KeyFor and defaultValue.
        return detail::CurrentStore().GetString(this->KeyFor(variable), this->defaultValue);
    }
    void Set(const K& variable, std::string val) override {
        detail::CurrentStore().SetString(this->KeyFor(variable), val);
    }
};

} // namespace Halvio::PersistenceStorage
