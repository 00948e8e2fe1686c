// The outside services' configuration, from the content's "settings/services.json":
//   {"adMediation": {"appKey": "1a2b3c4d5"},
//    "links": {"website": "https://example.com", "facebookPage": "https://facebook.com/..."}}
// The application key is 9 lowercase hexadecimal characters; anything else is refused with an
// error naming the file and the field, and the ad SDK is then not started. Links must be http or
// https addresses. Read once per engine context, on first use.
#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace eng {
class Context;
}

namespace Halvio {

struct MonetisationSettings {
    static constexpr const char* kContentPath = "settings/services";

    std::string appKey;
    std::string website;
    std::string facebookPage;

    // Checks a parsed document; file names the file in errors.
    static eng::Result<MonetisationSettings> FromJson(const nlohmann::json& doc, const std::string& file);
    // The settings of ctx's content (cached in ctx; a failure is cached too, so it is reported once
    // per ask and never re-read).
    static const eng::Result<MonetisationSettings>& Of(eng::Context& ctx);
    // Replaces what Of answers (tests, tools).
    static void Override(eng::Context& ctx, eng::Result<MonetisationSettings> settings);

    static bool IsValidAppKey(std::string_view key);
};

} // namespace Halvio
