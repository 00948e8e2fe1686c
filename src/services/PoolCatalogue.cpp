/*
 * Finds the templates a pool can copy, and checks the same folder for the scene check. Both paths
 * apply one test, a PoolableObject on the root, and share the Refusal text. Loading logs a refusal
 * and goes on with the next template, while the check stops at the first problem and returns it.
 */
#include "src/services/PoolCatalogue.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/services/PoolableObject.h"

#include <utility>

namespace Halvio {

namespace {

std::string Refusal(std::string_view targetDir) {
    return "the template has no PoolableObject (or a component derived from it) on its root, so the pool "
           "cannot hand it out; add one or move the file out of resources/" +
           std::string(targetDir);
}

} // namespace

std::string PoolFolder(std::string_view targetDir) {
    return "resources/" + std::string(targetDir);
}

std::vector<eng::TemplatePtr> LoadPoolCatalogue(eng::Context& ctx, std::string_view poolName,
                                                std::string_view targetDir) {
    std::vector<eng::TemplatePtr> out;
    eng::Resources* resources = ctx.Find<eng::Resources>();
    // Without the service the caller gets an empty list, so its pool ends up with no copies.
    if (!resources) {
        ctx.GetLog().Error(std::string(poolName) + ": no Resources service, so no catalogue is loaded from " +
                           PoolFolder(targetDir));
        return out;
    }
    for (eng::TemplatePtr& t : resources->LoadAllTemplates(PoolFolder(targetDir))) {
        if (t->RootCarries<PoolableObject>()) {
            // Moving t is fine here because this branch leaves it at once; the refusal below still
            // reads its file name.
            out.push_back(std::move(t));
            continue;
        }
        ctx.GetLog().Error(std::string(poolName) + ": " + t->File() + " refused: " + Refusal(targetDir));
    }
    return out;
}

eng::Result<void> CheckPoolCatalogue(eng::Resources& res, std::string_view targetDir) {
    for (const std::string& path : res.ListFolder(PoolFolder(targetDir))) {
        // Loaded one by one, so that a load error can be handed back to the caller.
        auto t = res.LoadTemplate(path);
        if (!t) return t.Error();
        if (!(*t)->RootCarries<PoolableObject>())
            return eng::ContentError{(*t)->File(), (*t)->Name(), {}, Refusal(targetDir)};
    }
    return {};
}

} // namespace Halvio
