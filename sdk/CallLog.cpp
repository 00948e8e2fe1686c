/*
 * Records calls as text lines, finds them again by name, and prints numbers with just enough
 * digits to read back unchanged.
 */
#include "sdk/CallLog.h"

#include <cstdio>
#include <cstdlib>

namespace sdk {

void CallLog::Add(std::string_view name, std::initializer_list<std::string_view> args) {
    std::string line(name);
    line += '(';
    bool first = true;
    for (std::string_view a : args) {
        if (!first) line += ", ";
        line += a;
        first = false;
    }
    line += ')';
    calls_.push_back(std::move(line));
}

std::vector<std::string> CallLog::CallsTo(std::string_view name) const {
    std::vector<std::string> out;
    for (const std::string& c : calls_) {
        // Requiring '(' right after the name keeps "Show" from matching "ShowAd()"; the size test
        // comes first to keep that index in range.
        if (c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == '(')
            out.push_back(c);
    }
    return out;
}

std::string CallLog::Number(double value) {
    char buf[32];
    // 17 significant digits restore any finite double. A nan never equals itself, so it runs
    // through every precision and prints the same.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

} // namespace sdk

namespace sdk {

std::string CallLog::Number(float value) {
    char buf[32];
    // Nine digits are enough for a float: 16777216 fails at 6 and 7 and stops at 8.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

} // namespace sdk
