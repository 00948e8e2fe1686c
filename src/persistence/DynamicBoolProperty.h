// A boolean per key, stored as the integer 1 (true) or 0 (false) under the composed key.
#pragma once

#include "engine/store/Store.h"
#include "src/persistence/DynamicProperty.h"

namespace Halvio::PersistenceStorage {

template <class K> class DynamicBoolProperty : public DynamicProperty<K, bool> {
  public:
    DynamicBoolProperty(std::string propertyName, bool defaultValue)
        : DynamicProperty<K, bool>(std::move(propertyName), defaultValue) {}

    // True exactly when the stored integer is 1: any other integer (say 2, written from outside)
    // reads false. An absent key reads the default.
    bool Get(const K& variable) const override {
        return detail::CurrentStore().GetInt(this->KeyFor(variable), this->defaultValue ? 1 : 0) == 1;
    }
    void Set(const K& variable, bool val) override {
        detail::CurrentStore().SetInt(this->KeyFor(variable), val ? 1 : 0);
    }
};

} // namespace Halvio::PersistenceStorage
