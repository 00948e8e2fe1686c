/*
 * Reads the services configuration from the content, checks it and keeps the outcome in the engine
 * context. Of is the way in: it answers from the holder when that is filled, otherwise it loads
 * and parses the file and passes the document to FromJson. Every outcome, error or settings, is
 * stored before it is returned, so later calls do no file work. The settings are accepted or
 * refused as a whole, so a bad application key also leaves the web links unavailable.
 */
#include "src/monetisation/MonetisationSettings.h"

#include "engine/core/ContentJson.h"
#include "engine/core/Context.h"
#include "engine/core/Resources.h"
#include "src/monetisation/HalvioConstants.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Halvio {
namespace {

// An empty optional means "not asked yet"; a filled one may hold either settings or an error. That
// difference is what lets a failure be cached.
struct SettingsHolder : eng::Subsystem {
    std::optional<eng::Result<MonetisationSettings>> settings;
};

SettingsHolder& HolderOf(eng::Context& ctx) {
    SettingsHolder* h = ctx.Find<SettingsHolder>();
    return h ? *h : ctx.Add<SettingsHolder>();
}

eng::ContentError Error(const std::string& file, std::string field, std::string message) {
    return eng::ContentError{file, {}, std::move(field), std::move(message)};
}

// A text member of an object member; missing or of another type is an error naming the field.
eng::Result<std::string> Text(const nlohmann::json& doc, const std::string& file, const char* group,
                              const char* name) {
    // The dotted path, such as "links.website", names the exact member in errors; a missing group
    // is reported under the group's name alone.
    const std::string field = std::string(group) + "." + name;
    auto g = doc.find(group);
    if (g == doc.end() || !g->is_object())
        return Error(file, group, std::string("expected an object \"") + group + "\"");
    auto v = g->find(name);
    if (v == g->end()) return Error(file, field, "missing");
    if (!v->is_string()) return Error(file, field, "expected a text");
    return v->get<std::string>();
}

} // namespace

// The length must be exactly 9 and capitals are refused: "1a2b3c4d5" passes, "1A2B3C4D5" and
// "1a2b3c4d" do not.
bool MonetisationSettings::IsValidAppKey(std::string_view key) {
    if (key.size() != 9) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

eng::Result<MonetisationSettings> MonetisationSettings::FromJson(const nlohmann::json& doc,
                                                                 const std::string& file) {
    // Checks stop at the first problem, so a document with several mistakes reports them one at a
    // time: the key, then the presence of both links, then their form.
    if (!doc.is_object()) return Error(file, {}, "expected an object with \"adMediation\" and \"links\"");
    MonetisationSettings s;
    auto key = Text(doc, file, "adMediation", "appKey");
    if (!key) return key.Error();
    if (!IsValidAppKey(*key))
        return Error(file, "adMediation.appKey",
                     "\"" + *key +
                         "\" is not an application key: expected 9 lowercase hexadecimal characters "
                         "(0-9, a-f), as the ad network's dashboard shows it");
    s.appKey = *key;
    auto site = Text(doc, file, "links", "website");
    if (!site) return site.Error();
    auto page = Text(doc, file, "links", "facebookPage");
    if (!page) return page.Error();
    if (!HalvioConstants::IsWebAddress(*site))
        return Error(file, "links.website", "\"" + *site + "\" is not an http or https address");
    if (!HalvioConstants::IsWebAddress(*page))
        return Error(file, "links.facebookPage", "\"" + *page + "\" is not an http or https address");
    // The page paths are appended to the site; a trailing slash would double them.
    std::string website = *site;
    while (!website.empty() && website.back() == '/')
        website.pop_back();
    s.website = website;
    s.facebookPage = *page;
    return s;
}

// The reference points into the holder owned by the context, so it must not be kept longer than
// the context, and a later Override changes what it shows.
const eng::Result<MonetisationSettings>& MonetisationSettings::Of(eng::Context& ctx) {
    SettingsHolder& holder = HolderOf(ctx);
    if (holder.settings) return *holder.settings;
    eng::Resources* res = ctx.Find<eng::Resources>();
    if (!res) {
        // This is cached like any other failure: content loaded after this call is not noticed
        // unless Override replaces the result.
        holder.settings = Error(std::string("content/") + kContentPath + ".json", {},
                                "no content is loaded, so the services have no configuration");
        return *holder.settings;
    }
    const std::string file = res->FileName(kContentPath);
    // Checked before reading so that an absent file gets a message saying what belongs in it,
    // rather than a general read error.
    if (!res->Exists(kContentPath)) {
        holder.settings = Error(file, {}, "missing: the application key and links belong in this file");
        return *holder.settings;
    }
    auto text = res->ReadText(kContentPath);
    if (!text) {
        holder.settings = text.Error();
        return *holder.settings;
    }
    auto doc = eng::ParseContentJson(*text, file);
    if (!doc) {
        holder.settings = doc.Error();
        return *holder.settings;
    }
    holder.settings = FromJson(*doc, file);
    return *holder.settings;
}

// Works before or after the first Of. Set beforehand, it keeps the content from being read at all;
// an error can be passed in to exercise the failure path.
void MonetisationSettings::Override(eng::Context& ctx, eng::Result<MonetisationSettings> settings) {
    HolderOf(ctx).settings = std::move(settings);
}

} // namespace Halvio
