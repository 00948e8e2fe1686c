#include "engine/core/ContentError.h"

namespace eng {

std::string ContentError::ToString() const {
    std::string s = file.empty() ? std::string("<content>") : file;
    if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(column);
    s += ": ";
    if (!objectPath.empty()) s += "object \"" + objectPath + "\"";
    if (!field.empty()) s += std::string(objectPath.empty() ? "" : ", ") + "field \"" + field + "\"";
    if (!objectPath.empty() || !field.empty()) s += ": ";
    s += message;
    return s;
}

} // namespace eng
