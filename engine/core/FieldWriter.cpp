#include "engine/core/FieldWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {
// Floats widened to double print as 0.10000000149011612; the shortest float text, read back as a
// double, prints as 0.1 and still reads back as the same float.
double Shortest(float v) {
    if (!std::isfinite(v) || v == 0.0f) return 0.0; // and -0 written as 0
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = 0;
    return std::strtod(buf, nullptr);
}
} // namespace

void FieldWriter::WriteNull() {
    *out_ = nullptr;
}
void FieldWriter::WriteBool(bool v) {
    *out_ = v;
}
void FieldWriter::WriteDouble(double v) {
    *out_ = v;
}
void FieldWriter::WriteInt64(int64_t v) {
    *out_ = v;
}
void FieldWriter::WriteFloat(float v) {
    *out_ = Shortest(v);
}
void FieldWriter::WriteString(std::string_view v) {
    *out_ = std::string(v);
}

void FieldWriter::WriteFloats(const float* v, size_t count) {
    *out_ = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i)
        out_->push_back(Shortest(v[i]));
}

void FieldWriter::WriteEmptyArray() {
    *out_ = nlohmann::json::array();
}

FieldWriter FieldWriter::AppendElement() {
    if (!out_->is_array()) *out_ = nlohmann::json::array();
    out_->push_back(nullptr);
    return FieldWriter(out_->back(), *ctx_);
}

FieldWriter FieldWriter::Member(std::string_view key) {
    if (!out_->is_object()) *out_ = nlohmann::json::object();
    return FieldWriter((*out_)[std::string(key)], *ctx_);
}

} // namespace eng
