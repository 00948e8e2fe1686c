/*
 * Reads typed values out of parsed JSON and records why a value does not fit. A reader only points
 * at its JSON value, at a shared DecodeContext and, when made by Element or Member, at its parent
 * reader, so all of these must outlive it. A read that fails stores an error in the context
 * through Fail and returns false, which lets callers pass the result straight up.
 */
#include "engine/core/FieldReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace eng {

bool DecodeContext::Fail(std::string field, std::string message) {
    // The first error wins. Later ones are usually reached while unwinding from it and would hide
    // the cause.
    if (!error) {
        ContentError e;
        e.file = file;
        e.objectPath = objectPath;
        e.field = std::move(field);
        e.message = std::move(message);
        error = std::move(e);
    }
    return false;
}

// For an error that already names its own file and object; it is stored unchanged, under the same
// rule that the first one stays.
bool DecodeContext::FailWith(ContentError e) {
    if (!error) error = std::move(e);
    return false;
}

FieldReader::FieldReader(const nlohmann::json& value, DecodeContext& ctx, std::string_view name)
    : value_(&value), ctx_(&ctx), key_(name) {}

FieldReader::FieldReader(const nlohmann::json& value, const FieldReader& parent, std::string_view key,
                         size_t index, bool isIndex)
    : value_(&value), ctx_(parent.ctx_), parent_(&parent), key_(key), index_(index), isIndex_(isIndex) {}

// Built by recursion through the parents, and only when asked for, so successful reads pay nothing
// for it. With the prefix "Shooter", the field "waves", element 2 and member "delay", the result
// is "Shooter.waves[2].delay".
std::string FieldReader::FieldPath() const {
    if (!parent_) {
        if (ctx_->fieldPrefix.empty()) return std::string(key_);
        if (key_.empty()) return ctx_->fieldPrefix;
        return ctx_->fieldPrefix + "." + std::string(key_);
    }
    std::string p = parent_->FieldPath();
    if (isIndex_) return p + "[" + std::to_string(index_) + "]";
    return p.empty() ? std::string(key_) : p + "." + std::string(key_);
}

bool FieldReader::IsNull() const {
    return value_->is_null();
}
bool FieldReader::IsBool() const {
    return value_->is_boolean();
}
bool FieldReader::IsNumber() const {
    return value_->is_number();
}
// A float without a fraction counts too: 3.0 passes, 3.5 does not.
bool FieldReader::IsInteger() const {
    if (value_->is_number_integer()) return true;
    if (!value_->is_number_float()) return false;
    double d = value_->get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}
bool FieldReader::IsString() const {
    return value_->is_string();
}
bool FieldReader::IsArray() const {
    return value_->is_array();
}
bool FieldReader::IsObject() const {
    return value_->is_object();
}
size_t FieldReader::Size() const {
    return value_->is_array() || value_->is_object() ? value_->size() : 0;
}

// The value must be an array and index below Size(); the const operator[] of the JSON library does
// no bounds check.
FieldReader FieldReader::Element(size_t index) const {
    return FieldReader((*value_)[index], *this, {}, index, true);
}

bool FieldReader::Has(std::string_view key) const {
    return value_->is_object() && value_->find(key) != value_->end();
}

// Call Has first, because the iterator is dereferenced unchecked. The child gets the key text
// stored in the JSON object, which does not depend on how long the caller's key lives.
FieldReader FieldReader::Member(std::string_view key) const {
    auto it = value_->find(key);
    return FieldReader(*it, *this, it.key(), 0, false);
}

bool FieldReader::ReadBool(bool& out) const {
    if (!value_->is_boolean()) return Expected("true or false");
    out = value_->get<bool>();
    return true;
}

bool FieldReader::ReadDouble(double& out) const {
    if (!value_->is_number()) return Expected("a number");
    out = value_->get<double>();
    return true;
}

bool FieldReader::ReadInt64(int64_t& out) const {
    // Unsigned comes first because the library's is_number_integer is true for unsigned values as
    // well, and 9223372036854775808 would turn negative in the signed branch.
    if (value_->is_number_unsigned()) {
        uint64_t u = value_->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Fail("the number is too large");
        out = static_cast<int64_t>(u);
        return true;
    }
    if (value_->is_number_integer()) {
        out = value_->get<int64_t>();
        return true;
    }
    if (!IsInteger()) return Expected("a whole number");
    double d = value_->get<double>();
    // The bound lies just below the int64_t maximum of about 9.22e18; casting a double beyond that
    // range is undefined.
    if (std::fabs(d) > 9.0e18) return Fail("the number is too large");
    out = static_cast<int64_t>(d);
    return true;
}

bool FieldReader::ReadString(std::string& out) const {
    if (!value_->is_string()) return Expected("a string");
    out = value_->get_ref<const std::string&>();
    return true;
}

bool FieldReader::ReadStringView(std::string_view& out) const {
    if (!value_->is_string()) return Expected("a string");
    // The view points into the JSON value's own string and is valid only while that value lives
    // unchanged.
    out = value_->get_ref<const std::string&>();
    return true;
}

// out needs room for maxCount floats. Use out and count only after a true result: count is set
// before the elements are checked, and a bad element leaves the earlier ones already written.
bool FieldReader::ReadFloats(float* out, size_t minCount, size_t maxCount, size_t& count) const {
    // A lambda, so the text is put together only on failure; limits of 3 and 4 give "an array of 3
    // or 4 numbers".
    auto shape = [&] {
        std::string what = "an array of " + std::to_string(minCount);
        if (maxCount != minCount) what += " or " + std::to_string(maxCount);
        return what + " numbers";
    };
    if (!value_->is_array() || value_->size() < minCount || value_->size() > maxCount)
        return Expected(shape());
    count = value_->size();
    for (size_t i = 0; i < count; ++i) {
        const auto& e = (*value_)[i];
        // Fails through the element's reader, so the error path carries the index, as in
        // "color[2]".
        if (!e.is_number()) return Element(i).Expected("a number");
        out[i] = e.get<float>();
    }
    return true;
}

bool FieldReader::Expected(std::string_view what) const {
    return Fail("expected " + std::string(what) + ", got " + Describe());
}

bool FieldReader::Fail(std::string message) const {
    return ctx_->Fail(FieldPath(), std::move(message));
}

std::string FieldReader::Describe() const {
    const auto& v = *value_;
    if (v.is_null()) return "null";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return "the number " + v.dump();
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Keeps error messages short: 37 bytes plus the dots make 40.
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return "the string \"" + s + "\"";
    }
    if (v.is_array())
        return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " value" : " values");
    return "an object";
}

} // namespace eng
