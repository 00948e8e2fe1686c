// Typed handles over the persistent key-value store (engine/store). A handle holds only its key and
// its default: every read is one store look-up and every write one store write, at the moment of
// the call, on the store of the current engine context (eng::StoreService::Current()). Nothing is
// cached, so two handles with the same key see each other's writes at once.
//
//   Storage::Coins.Value();          Storage::Coins.SetValue(5);          Storage::Coins.Increase(10);
//
// Sections: [Single-value handle] [Store access]
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace eng {
class Store;
}

namespace Halvio::PersistenceStorage {

// [SECTION] Single-value handle
template <class T> class Property {
  public:
    // The store key.
    const std::string propertyName;
    // What a read reports while the key is absent (LongProperty is the one exception, see there).
    const T defaultValue;

    virtual ~Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    virtual T Get() const = 0;
    virtual void Set(T val) = 0;

    T Value() const { return Get(); }
    void SetValue(T value) { Set(std::move(value)); }

  protected:
    Property(std::string name, T fallback)
        : propertyName(std::move(name)), defaultValue(std::move(fallback)) {}
};

// [SECTION] Store access
namespace detail {
// The store of the current engine context; throws std::logic_error when there is no context or it
// has no StoreService. Kept out of line so that handle headers do not pull in the whole context.
eng::Store& CurrentStore();

// Integer sums of Increase: saturated at the type's limits, so a counter pushed past the top stays
// at the top instead of wrapping round to a large negative value.
int SaturatingAdd(int a, int b);
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
} // namespace detail

} // namespace Halvio::PersistenceStorage
