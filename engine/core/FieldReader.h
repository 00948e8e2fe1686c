// Reading one field value out of content JSON, with errors that name the file, the object and the
// field. Field kinds (FieldTraits.h) decode through this class so that their headers never need the
// full JSON library; code that does include <nlohmann/json.hpp> may use Json() directly.
#pragma once

#include "engine/core/ContentError.h"
#include "engine/core/ObjectResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Assets;
class ComponentRegistry;
class Resources;

// [SECTION] Decode context: where the value comes from and what it may refer to
struct DecodeContext {
    const ComponentRegistry* registry = nullptr;
    Assets* assets = nullptr;
    Resources* resources = nullptr;
    const ObjectResolver* objects = nullptr; // null where object references make no sense (assets)
    std::string file;
    std::string objectPath;
    std::string fieldPrefix;           // "Spinner" so that a field reads "Spinner.speed"
    std::optional<ContentError> error; // the first problem found

    // Records the problem (the first one wins) and returns false.
    bool Fail(std::string field, std::string message);
    // Records a problem found in another file (the first one wins) and returns false.
    bool FailWith(ContentError e);
};

// [SECTION] Reader
class FieldReader {
  public:
    FieldReader(const nlohmann::json& value, DecodeContext& ctx, std::string_view name);

    DecodeContext& Ctx() const { return *ctx_; }
    const nlohmann::json& Json() const { return *value_; }
    // "Spinner.points[2].x", for messages.
    std::string FieldPath() const;

    // Shapes.
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    size_t Size() const; // elements of an array, members of an object, else 0

    // Children; the parent must outlive them.
    FieldReader Element(size_t index) const;
    bool Has(std::string_view key) const;
    FieldReader Member(std::string_view key) const; // only after Has(key)

    // Typed reads: false (with the error recorded) when the value has another shape.
    bool ReadBool(bool& out) const;
    bool ReadDouble(double& out) const;
    bool ReadInt64(int64_t& out) const;
    bool ReadString(std::string& out) const;
    bool ReadStringView(std::string_view& out) const; // valid as long as the JSON document
    // An array of between minCount and maxCount numbers; count says how many were read.
    bool ReadFloats(float* out, size_t minCount, size_t maxCount, size_t& count) const;

    // Records "expected <what>, got <this value>" and returns false.
    bool Expected(std::string_view what) const;
    // Records a message for this field and returns false.
    bool Fail(std::string message) const;
    // A short, quoted view of the value for messages: `the string "fast"`, `an array of 2`.
    std::string Describe() const;

  private:
    FieldReader(const nlohmann::json& value, const FieldReader& parent, std::string_view key, size_t index,
                bool isIndex);

    const nlohmann::json* value_;
    DecodeContext* ctx_;
    const FieldReader* parent_ = nullptr;
    std::string_view key_;
    size_t index_ = 0;
    bool isIndex_ = false;
};

} // namespace eng
