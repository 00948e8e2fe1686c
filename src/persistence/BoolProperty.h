// A boolean stored as the integer 1 (true) or 0 (false) under propertyName.
#pragma once

#include "src/persistence/Property.h"

namespace Halvio::PersistenceStorage {

class BoolProperty : public Property<bool> {
  public:
    BoolProperty(std::string propertyName, bool defaultValue);
    // True exactly when the stored integer is 1: any other integer (say 2, written from outside)
    // reads false. An absent key reads the default.
    bool Get() const override;
    void Set(bool val) override;
};

} // namespace Halvio::PersistenceStorage
