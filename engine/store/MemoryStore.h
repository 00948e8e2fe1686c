// The store kept in memory only: what tests use, and the fallback when no file can be used.
#pragma once

#include <map>

#include "engine/store/Store.h"

namespace eng {

class MemoryStore final : public Store {
  public:
    explicit MemoryStore(StoreWarning onWarning = {});

  protected:
    std::optional<StoreValue> ReadValue(std::string_view key) const override;
    bool WriteValue(std::string_view key, const StoreValue& value) override;
    bool EraseValue(std::string_view key) override;
    bool EraseAll() override;
    std::vector<StoreEntry> ReadAll() const override;
    bool WriteBatch(bool clearFirst, const std::vector<Change>& changes) override;

  private:
    // std::less<> lets string_view keys look up without a copy; std::string's ordering is
    // byte-wise, the same as SQLite's BINARY collation, so both backends enumerate alike.
    std::map<std::string, StoreValue, std::less<>> values_;
};

} // namespace eng
