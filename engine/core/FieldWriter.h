// Writing one field value back to content JSON (saving a live tree as a template, round trips).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Assets;
class ComponentRegistry;
class Object;

struct EncodeContext {
    const ComponentRegistry* registry = nullptr;
    const Assets* assets = nullptr;
    // The path of an object relative to the tree being written ("." for its root), or empty when the
    // object lies outside it (the reference is then written as null).
    std::function<std::string(const Object*)> pathOf;
};

class FieldWriter {
  public:
    FieldWriter(nlohmann::json& out, EncodeContext& ctx) : out_(&out), ctx_(&ctx) {}

    EncodeContext& Ctx() const { return *ctx_; }
    nlohmann::json& Json() const { return *out_; }

    void WriteNull();
    void WriteBool(bool v);
    void WriteDouble(double v);
    // Written in the shortest form that reads back as the same float (0.1f as 0.1).
    void WriteFloat(float v);
    void WriteInt64(int64_t v);
    void WriteString(std::string_view v);
    void WriteFloats(const float* v, size_t count);
    // An empty array (so that an empty list reads back as a list).
    void WriteEmptyArray();
    // Turns the value into an array (if it is not one yet) and appends a null to fill in.
    FieldWriter AppendElement();
    // Turns the value into an object (if it is not one yet) and adds or replaces a member.
    FieldWriter Member(std::string_view key);

  private:
    nlohmann::json* out_;
    EncodeContext* ctx_;
};

} // namespace eng
