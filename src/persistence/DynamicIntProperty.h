// A 32-bit integer per key, stored as an integer under the composed key.
#pragma once

#include "engine/store/Store.h"
#include "src/persistence/DynamicProperty.h"

namespace Halvio::PersistenceStorage {

template <class K> class DynamicIntProperty : public DynamicProperty<K, int> {
  public:
    DynamicIntProperty(std::string propertyName, int defaultValue)
        : DynamicProperty<K, int>(std::move(propertyName), defaultValue) {}

    int Get(const K& variable) const override {
        return detail::CurrentStore().GetInt(this->KeyFor(variable), this->defaultValue);
    }
    void Set(const K& variable, int val) override {
        detail::CurrentStore().SetInt(this->KeyFor(variable), val);
    }

    // Reads through Get (an absent key starts from the default), adds, writes through Set. One read
    // and one write, not atomic; the sum saturates at the int limits.
    void Increase(const K& variable, int val) { Set(variable, detail::SaturatingAdd(Get(variable), val)); }
};

} // namespace Halvio::PersistenceStorage
