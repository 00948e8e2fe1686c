/*
 * Hands four new subsystems to the context, which owns them, so the returned references last no
 * longer than the context does. Adding them a second time to one context throws std::logic_error
 * from the first Add.
 */
#include "engine/core/ContentServices.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace eng {

ContentServices AddContentServices(Context& ctx, const AssetRoot& root) {
    auto& registry = ctx.Add<ComponentRegistry>();
    auto& resources = ctx.Add<Resources>(ctx, root.content);
    auto& assets = ctx.Add<Assets>(ctx, root);
    auto& scenes = ctx.Add<SceneManager>(ctx);
    return {registry, resources, assets, scenes};
}

ContentServices AddContentServices(Context& ctx, const std::filesystem::path& contentRoot) {
    return AddContentServices(ctx, AssetRoot::ForContent(contentRoot));
}

} // namespace eng
