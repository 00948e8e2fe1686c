/*
 * Builds the web addresses from the content's settings and hands addresses to the platform to
 * open. Without usable settings the address getters return an empty string, which OpenUrl then
 * refuses because IsWebAddress finds no scheme in it. The same IsWebAddress check also vets the
 * configured links when the settings are read.
 */
#include "src/monetisation/HalvioConstants.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformInfo.h"
#include "src/devtools/Logs.h"
#include "src/monetisation/MonetisationSettings.h"

#include <cctype>

namespace Halvio {
namespace {

// The pointer refers to the result cached in the context, so callers copy the strings out and do
// not own it. A settings failure is logged on each call, not just the first.
const MonetisationSettings* Settings() {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    if (!ctx) return nullptr;
    const auto& s = MonetisationSettings::Of(*ctx);
    if (!s) {
        ctx->GetLog().Error("Web addresses unavailable: " + s.Error().ToString());
        return nullptr;
    }
    return &*s;
}

std::string Site(const char* path) {
    const MonetisationSettings* s = Settings();
    return s ? s->website + path : std::string();
}

// Only text is lower-cased, so prefix must already be in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

std::string HalvioConstants::HALVIO_WEBSITE_URL() {
    return Site("/");
}
std::string HalvioConstants::HALVIO_PRIVACY_POLICY_URL() {
    return Site("/privacy_policy.html");
}
std::string HalvioConstants::HALVIO_TERMS_OF_SERVICE_URL() {
    return Site("/terms_of_service.html");
}
std::string HalvioConstants::HALVIO_FB_PAGE_URL() {
    const MonetisationSettings* s = Settings();
    return s ? s->facebookPage : std::string();
}

bool HalvioConstants::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false; // no host
    // Spaces, control characters and DEL are refused anywhere in the address; bytes from 0x80 up
    // pass, since the cast makes them compare as large values.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

bool HalvioConstants::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        Logs::I("Refusing to open \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    eng::Context* ctx = eng::Context::CurrentOrNull();
    eng::PlatformInfo* platform = ctx ? ctx->Find<eng::PlatformInfo>() : nullptr;
    if (!platform) {
        Logs::I("No platform to open \"" + std::string(url) + "\" with");
        return false;
    }
    return platform->OpenUrl(url);
}

} // namespace Halvio
