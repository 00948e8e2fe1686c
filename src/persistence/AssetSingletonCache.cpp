/*
 * Finds or adds the context's cache and maps each asset type to a weak reference.
 */
#include "src/persistence/AssetSingletonCache.h"

namespace Halvio {

AssetSingletonCache& AssetSingletonCache::Of(eng::Context& ctx) {
    if (AssetSingletonCache* cache = ctx.Find<AssetSingletonCache>()) return *cache;
    return ctx.Add<AssetSingletonCache>();
}

std::shared_ptr<void> AssetSingletonCache::Get(std::type_index type) const {
    auto it = cache_.find(type);
    return it == cache_.end() ? nullptr : it->second.lock();
}

// Replaces an expired entry when the asset is found again; storing it weakly adds no owner.
void AssetSingletonCache::Set(std::type_index type, const std::shared_ptr<void>& asset) {
    cache_[type] = asset;
}

} // namespace Halvio
