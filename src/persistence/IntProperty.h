// A 32-bit integer stored as an integer under propertyName.
#pragma once

#include "src/persistence/Property.h"

namespace Halvio::PersistenceStorage {

class IntProperty : public Property<int> {
  public:
    IntProperty(std::string propertyName, int defaultValue);
    int Get() const override;
    void Set(int val) override;

    // Reads through Get (an absent key starts from the default), adds, writes through Set: one read
    // and one write, not atomic. The sum saturates at the int limits.
    void Increase(int val);
};

} // namespace Halvio::PersistenceStorage
