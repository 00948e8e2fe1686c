// JSON text to a document, with syntax errors turned into a ContentError that carries the line and
// column. Only for the content layer's sources: it pulls in the full JSON library.
#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {

Result<nlohmann::json> ParseContentJson(std::string_view text, const std::string& file);

} // namespace eng
