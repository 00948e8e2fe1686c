// Keyed handles: a family of stored values, one store key per key value, composed as the family's
// prefix immediately followed by the key's text, with no separator:
//   integers → decimal ("skin_unlocked_plate" + 3 → "skin_unlocked_plate3")
//   enumerations → the value's name, through an ADL-found ToString(value)
//                  ("test_dynamic_property" + RATIO_3_4 → "test_dynamic_propertyRATIO_3_4")
//   bool → "True" / "False"; char → the character; texts → as they are;
//   a null const char* or an empty std::optional → the prefix alone.
// The same rules as Property.h: one store look-up per read, one store write per write.
//
//   bool unlocked = Storage::SkinUnlockedPlate[3];      Storage::SkinUnlockedPlate[3] = true;
//
// Sections: [Key text] [Keyed handle]
#pragma once

#include "src/persistence/Property.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Halvio::PersistenceStorage {

// [SECTION] Key text
namespace detail {
template <class> inline constexpr bool kUnsupportedKey = false;
template <class K> struct IsOptional : std::false_type {};
template <class V> struct IsOptional<std::optional<V>> : std::true_type {};

template <class K> std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_same_v<K, char>) {
        return std::string(1, key);
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_enum_v<K>) {
        return std::string(ToString(key));
    } else if constexpr (std::is_convertible_v<const K&, const char*>) {
        const char* text = key;
        return text ? std::string(text) : std::string();
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (IsOptional<K>::value) {
        return key ? KeyText(*key) : std::string();
    } else {
        static_assert(
            kUnsupportedKey<K>,
            "keyed handles take integers, enumerations with a ToString, texts or optionals of them");
    }
}
} // namespace detail

// [SECTION] Keyed handle
template <class K, class T> class DynamicProperty {
  public:
    // What `handle[key]` gives: reads and writes through to the store each time it is used.
    // Keep it only within the statement; `auto x = handle[k]` keeps the proxy, not the value.
    class Entry {
      public:
        Entry(const Entry&) = default;
        operator T() const { return owner_->Get(key_); }
        T Value() const { return owner_->Get(key_); }
        Entry& operator=(T value) {
            owner_->Set(key_, std::move(value));
            return *this;
        }
        // `a[1] = a[2]` copies the stored value, it does not rebind the proxy.
        Entry& operator=(const Entry& other) { return *this = other.Value(); }

      private:
        friend class DynamicProperty;
        Entry(DynamicProperty& owner, K key) : owner_(&owner), key_(std::move(key)) {}
        DynamicProperty* owner_;
        K key_;
    };

    // The prefix of every store key of the family.
    const std::string propertyName;
    // What a read reports while the composed key is absent.
    const T defaultValue;

    virtual ~DynamicProperty() = default;
    DynamicProperty(const DynamicProperty&) = delete;
    DynamicProperty& operator=(const DynamicProperty&) = delete;

    virtual T Get(const K& variable) const = 0;
    virtual void Set(const K& variable, T val) = 0;

    [[nodiscard]] Entry operator[](K key) { return Entry(*this, std::move(key)); }

    // The store key that holds the value of `key`.
    std::string KeyFor(const K& key) const { return propertyName + detail::KeyText(key); }

  protected:
    DynamicProperty(std::string prefix, T fallback)
        : propertyName(std::move(prefix)), defaultValue(std::move(fallback)) {}
};

} // namespace Halvio::PersistenceStorage
