#include "src/game/GameMeshes.h"

#include "engine/core/Assets.h"
#include "engine/render/Primitives.h"

namespace Halvio {

void GameMeshes::AddTo(eng::Assets& assets) {
    if (!assets.IsLoaded(typeid(eng::Mesh), kDustGrain)) {
        eng::MeshPtr grain = eng::Primitives::IcoSphere(kDustGrainRadius, 0, false);
        grain->name = kDustGrain;
        assets.Add<eng::Mesh>(kDustGrain, grain);
    }
}

} // namespace Halvio
