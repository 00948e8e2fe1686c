/*
 * Keeps 64-bit integers as decimal text: Set formats, Get parses strictly, and Increase combines
 * the two.
 */
#include "src/persistence/LongProperty.h"

#include "engine/store/Store.h"
#include "src/persistence/FormatError.h"

#include <charconv>
#include <optional>

namespace Halvio::PersistenceStorage {

LongProperty::LongProperty(std::string propertyName, std::int64_t defaultValue)
    : Property<std::int64_t>(std::move(propertyName), defaultValue) {}

// Blanks go first, then a single '+', and the rest must be a number in full: " +42 " gives 42,
// while "+" alone gives nullopt.
std::optional<std::int64_t> LongProperty::Parse(std::string_view text) {
    auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    // from_chars does not skip leading blanks, so they are trimmed by hand.
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes '-' but not '+'; a second sign after the '+' must still fail.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // ec reports missing digits or a value beyond 64 bits; the pointer check rejects trailing text
    // such as "12x".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::int64_t LongProperty::Get() const {
    const std::string text = detail::CurrentStore().GetString(propertyName, "0");
    if (std::optional<std::int64_t> value = Parse(text)) return *value;
    throw FormatError(propertyName, text);
}

void LongProperty::Set(std::int64_t val) {
    detail::CurrentStore().SetString(propertyName, std::to_string(val));
}

void LongProperty::Increase(std::int64_t val) {
    // If Get throws, Set is not reached and the stored text stays as it was.
    Set(detail::SaturatingAdd(Get(), val));
}

} // namespace Halvio::PersistenceStorage
