// Base of a data asset that the game reaches as T::Instance(): the first loaded asset of type T,
// looked up on first use and again only once the cached one no longer exists. The asset must be
// loaded when Instance() is read; a scene keeps it loaded by naming it in a field (see
// ScriptableReferences), since a field that names an asset loads it with the scene.
//
//   class Const : public AssetSingleton<Const> { ... };
//   const Generated::Curves& curves = Const::Curves();
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/DataAsset.h"
#include "src/persistence/AssetSingletonCache.h"

#include <typeindex>

namespace Halvio {

template <class T> class AssetSingleton : public eng::DataAsset {
  public:
    // The first loaded T of the current context, or nullptr when none is loaded (or there is no
    // context or no Assets service).
    static T* Instance() {
        eng::Context* ctx = eng::Context::CurrentOrNull();
        if (!ctx) return nullptr;
        AssetSingletonCache& cache = AssetSingletonCache::Of(*ctx);
        const std::type_index type(typeid(T));
        if (std::shared_ptr<void> cached = cache.Get(type)) return static_cast<T*>(cached.get());
        eng::Assets* assets = ctx->Find<eng::Assets>();
        if (!assets) return nullptr;
        std::shared_ptr<T> found = assets->Find<T>();
        if (found) cache.Set(type, found);
        return found.get();
    }

  protected:
    AssetSingleton() = default;
};

} // namespace Halvio
