// Which loaded data asset answers AssetSingleton<T>::Instance() for each T, kept per engine context
// so that a fresh context (a test, a run) looks its assets up afresh. Entries are weak: once the
// asset is gone the next read searches again.
#pragma once

#include "engine/core/Context.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Halvio {

class AssetSingletonCache : public eng::Subsystem {
  public:
    // The cache of ctx, added to it on first use.
    static AssetSingletonCache& Of(eng::Context& ctx);

    // The cached asset for a type, or null when none is cached or it no longer exists.
    std::shared_ptr<void> Get(std::type_index type) const;
    void Set(std::type_index type, const std::shared_ptr<void>& asset);

  private:
    std::unordered_map<std::type_index, std::weak_ptr<void>> cache_;
};

} // namespace Halvio
