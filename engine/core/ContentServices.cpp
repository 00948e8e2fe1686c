#include "engine/core/ContentServices.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace eng {

ContentServices AddContentServices(Context& ctx, std::filesystem::path contentRoot) {
    auto& registry = ctx.Add<ComponentRegistry>();
    auto& resources = ctx.Add<Resources>(ctx, std::move(contentRoot));
    auto& assets = ctx.Add<Assets>(ctx);
    auto& scenes = ctx.Add<SceneManager>(ctx);
    return {registry, resources, assets, scenes};
}

} // namespace eng
