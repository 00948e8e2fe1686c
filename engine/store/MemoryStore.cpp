/*
 * Keeps the entries in an ordered map and implements the reads and writes that the Store base
 * class calls for. The writing and clearing methods report true, while EraseValue returns false
 * for a key that was not there.
 */
#include "engine/store/MemoryStore.h"

namespace eng {

MemoryStore::MemoryStore(StoreWarning onWarning) : Store(std::move(onWarning)) {}

std::optional<StoreValue> MemoryStore::ReadValue(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::WriteValue(std::string_view key, const StoreValue& value) {
    auto it = values_.find(key);
    // An owned string is built only for a new key.
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    return true;
}

bool MemoryStore::EraseValue(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

bool MemoryStore::EraseAll() {
    values_.clear();
    return true;
}

std::vector<StoreEntry> MemoryStore::ReadAll() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back({key, value});
    return entries;
}

bool MemoryStore::WriteBatch(bool clearFirst, const std::vector<Change>& changes) {
    // Clearing comes first so that the batch's own writes survive it; the changes then apply in
    // order, and the last one for a key wins.
    if (clearFirst) values_.clear();
    for (const Change& c : changes) {
        // A change without a value is a deletion, and deleting an absent key does not fail the
        // batch.
        if (c.value)
            WriteValue(c.key, *c.value);
        else
            EraseValue(c.key);
    }
    return true;
}

std::unique_ptr<Store> OpenMemoryStore(StoreWarning onWarning) {
    return std::make_unique<MemoryStore>(std::move(onWarning));
}

} // namespace eng
