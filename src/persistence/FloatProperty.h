// A float stored as a float under propertyName.
#pragma once

#include "src/persistence/Property.h"

namespace Halvio::PersistenceStorage {

class FloatProperty : public Property<float> {
  public:
    FloatProperty(std::string propertyName, float defaultValue);
    float Get() const override;
    // The store refuses NaN (it warns and keeps the previous value).
    void Set(float val) override;
};

} // namespace Halvio::PersistenceStorage
