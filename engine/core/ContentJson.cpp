#include "engine/core/ContentJson.h"

namespace eng {

Result<nlohmann::json> ParseContentJson(std::string_view text, const std::string& file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is the 1-based offset of the character the parser stopped at.
        size_t stop = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        int line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < stop; ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        ContentError err;
        err.file = file;
        err.line = line;
        err.column = static_cast<int>(stop - lineStart) + 1;
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5:
        // syntax error while parsing ..."; keep only the part after the position.
        std::string what = e.what();
        size_t colon = what.find(": ");
        err.message = "bad JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2));
        return err;
    }
}

} // namespace eng
