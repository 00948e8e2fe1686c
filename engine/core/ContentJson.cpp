#include "engine/core/ContentJson.h"

#include "engine/core/ContentLimits.h"

#include <algorithm>

namespace eng {

namespace {

// 1-based line and column of a byte offset.
void Position(std::string_view text, size_t offset, ContentError& err) {
    offset = std::min(offset, text.size());
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    err.line = line;
    err.column = static_cast<int>(offset - lineStart) + 1;
}

// The library parses nesting with a heap stack, but everything after it (our parser, copies,
// destructors of some versions) recurses; so nesting is refused before the library sees the text.
// Brackets inside strings do not count.
bool NestingFits(std::string_view text, size_t& where) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits::kMaxJsonDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

Result<nlohmann::json> ParseContentJson(std::string_view text, const std::string& file) {
    ContentError err;
    err.file = file;
    if (text.size() > limits::kMaxContentFileBytes) {
        err.message = "the file holds " + std::to_string(text.size()) +
                      " bytes; content files hold at most " +
                      std::to_string(limits::kMaxContentFileBytes >> 20) + " MiB";
        return err;
    }
    if (size_t where = 0; !NestingFits(text, where)) {
        Position(text, where, err);
        err.message =
            "arrays and objects nest deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels here";
        return err;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is the 1-based offset of the character the parser stopped at.
        Position(text, e.byte == 0 ? 0 : e.byte - 1, err);
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5:
        // syntax error while parsing ..."; keep only the part after the position.
        std::string what = e.what();
        size_t colon = what.find(": ");
        err.message = "bad JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2));
        return err;
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double ("1e400"): the library names the number but not where
        // it is, so the first place it occurs is shown.
        std::string what = e.what();
        size_t open = what.find('\'');
        size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
        std::string number =
            close == std::string::npos ? std::string() : what.substr(open + 1, close - open - 1);
        if (size_t at = number.empty() ? std::string_view::npos : text.find(number);
            at != std::string_view::npos)
            Position(text, at, err);
        err.message = number.empty() ? "a number is out of range"
                                     : "the number " + number + " is out of range (it does not fit a double)";
        return err;
    } catch (const nlohmann::json::exception& e) {
        err.message = std::string("bad JSON: ") + e.what();
        return err;
    }
}

} // namespace eng
