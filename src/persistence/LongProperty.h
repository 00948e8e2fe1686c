// A 64-bit integer stored as its decimal text under propertyName (the store's integers are read
// back as 32-bit by the game's other handles, so 64-bit values travel as text).
#pragma once

#include "src/persistence/Property.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Halvio::PersistenceStorage {

class LongProperty : public Property<std::int64_t> {
  public:
    LongProperty(std::string propertyName, std::int64_t defaultValue);

    // The stored text parsed as a signed 64-bit integer (optional sign, surrounding blanks
    // allowed). An absent key is read as the text "0", so it reads 0 whatever defaultValue says;
    // callers that need another starting value write it first.
    // Throws FormatError (naming the key and the text) when the text is not such a number.
    std::int64_t Get() const override;
    void Set(std::int64_t val) override;

    // Reads through Get, adds, writes through Set. The sum saturates at the int64 limits.
    void Increase(std::int64_t val);

    // The parse Get applies; nullopt for anything but an optionally signed decimal that fits.
    static std::optional<std::int64_t> Parse(std::string_view text);
};

} // namespace Halvio::PersistenceStorage
