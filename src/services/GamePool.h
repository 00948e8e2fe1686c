// The game's object pool: on creation it loads every template of the content folder
// "resources/GamePoolPrefabs" whose root carries a PoolableObject, makes poolCount copies of each
// and from then on hands out free copies by template name (Spawn) and takes them back (Despawn),
// so dust grains and effects are only activated, moved and deactivated during play. Its
// operations are PoolComponent's; the work is PoolCore's, shared with MenuPool.
//
// Copies bear exactly their template's name. A request with no free copy makes one more (while
// expandIfNeeded); the pool never shrinks. A template with poolCount 0 or less is left out. A free
// copy is deactivated, or left active and parked at (10000, 10000, 0) when its template says
// poolDeactivation false; either way it keeps its parent.
//
// Mistakes in content or calls (a template without a PoolableObject, two templates of one name, an
// unknown name, returning an object no pool made) are logged and answered with nothing; they never
// crash. The catalogue lines "Loading GamePoolPrefabs from Resources, path: " and "Loaded
// GamePoolPrefabs: " are written only while Logs::DEBUG() is on.
#pragma once

#include "src/services/PoolCatalogue.h"
#include "src/services/PoolComponent.h"

#include <string>

namespace Halvio {

class GamePool : public PoolComponent<GamePool> {
  public:
    static constexpr const char* TARGET_DIR = "GamePoolPrefabs";
    // Content folder of the catalogue.
    static std::string CatalogueFolder() { return PoolFolder(TARGET_DIR); }
    static constexpr eng::Vec3 kParkedPosition = PoolCore::kParkedPosition;

    GamePool() : PoolComponent(PoolRules{.poolName = "GamePool", .targetDir = TARGET_DIR}) {}

    bool expandIfNeeded = true;
};

} // namespace Halvio
