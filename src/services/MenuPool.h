// The menu twin of GamePool: the catalogue of the content folder "resources/MenuPoolPrefabs",
// copies made in advance and handed out by template name (PoolComponent's operations). It differs
// from GamePool in that
//   - a template with poolCount 0 or less is catalogued with no copies (requesting it is an error),
//   - every copy is deactivated when free (poolDeactivation is not consulted),
//   - a copy taken back is kept under the pool's own object, and one handed out has no parent.
// Mistakes in content or calls are logged and answered with nothing; they never crash. Its catalogue
// lines ("Loading MenuPoolPrefabs from Resources, path: ", "Loaded MenuPoolPrefabs: ") are written
// only while Logs::DEBUG() is on. Nothing in the game requests menu objects yet.
#pragma once

#include "src/services/PoolCatalogue.h"
#include "src/services/PoolComponent.h"

#include <string>

namespace Halvio {

class MenuPool : public PoolComponent<MenuPool> {
  public:
    static constexpr const char* TARGET_DIR = "MenuPoolPrefabs";
    static std::string CatalogueFolder() { return PoolFolder(TARGET_DIR); }

    MenuPool()
        : PoolComponent(PoolRules{.poolName = "MenuPool",
                                  .targetDir = TARGET_DIR,
                                  .catalogueEmptyTemplates = true,
                                  .templateChoosesDeactivation = false,
                                  .freeCopiesUnderOwner = true}) {}

    bool expandIfNeeded = true;
};

} // namespace Halvio
