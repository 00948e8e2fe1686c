// A text stored as text under propertyName.
#pragma once

#include "src/persistence/Property.h"

namespace Halvio::PersistenceStorage {

class StringProperty : public Property<std::string> {
  public:
    StringProperty(std::string propertyName, std::string defaultValue);
    std::string Get() const override;
    void Set(std::string val) override;
};

} // namespace Halvio::PersistenceStorage
