// The menu twin of GamePool: the catalogue of the content folder "resources/MenuPoolPrefabs",
// copies made in advance and handed out by template name. It differs from GamePool in that
//   - a template with poolCount 0 or less is catalogued with no copies (requesting it is an error),
//   - every copy is deactivated when free (poolDeactivation is not consulted),
//   - a copy taken back is kept under the pool's own object, and one handed out has no parent.
// Mistakes in content or calls are logged and answered with nothing; they never crash. Its catalogue
// lines ("Loading MenuPoolPrefabs from Resources, path: ", "Loaded MenuPoolPrefabs: ") are written
// only while Logs::DEBUG() is on. Nothing in the game requests menu objects yet.
//
// Sections: [Catalogue] [Handing out] [Taking back] [Counters]
#pragma once

#include "engine/math/Math.h"
#include "src/persistence/SceneSingleton.h"
#include "src/services/PoolEntry.h"
#include "src/services/PoolObject.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Halvio {

class MenuPool : public SceneSingleton<MenuPool> {
  public:
    static constexpr const char* TARGET_DIR = "MenuPoolPrefabs";
    static std::string CatalogueFolder() { return std::string("resources/") + TARGET_DIR; }

    bool expandIfNeeded = true;

    // [SECTION] Catalogue: loaded on creation
    void Initialize();

    // [SECTION] Handing out: a free copy (the earliest made first), without a parent, or null
    eng::Object* Spawn(std::string_view templateName);
    eng::Object* Spawn(const eng::Template& tmpl) { return Spawn(tmpl.Name()); }
    eng::Object* SpawnEnemy(std::string_view templateName) { return Spawn(templateName); }
    eng::Object* Spawn(std::string_view templateName, eng::Vec3 position, eng::Vec3 eulerDegrees,
                       eng::Transform* targetParent = nullptr);
    eng::Object* Spawn(std::string_view templateName, eng::Transform* targetParent);

    // [SECTION] Taking back: the copy goes under the pool's object; a free copy again does nothing
    void Despawn(eng::Object& gob);
    void Despawn(eng::Transform& t) { Despawn(t.GetObject()); }

    // [SECTION] Counters (tests, reports)
    int CopyCount(std::string_view templateName) const;
    int FreeCount(std::string_view templateName) const;
    const std::map<std::string, PoolEntry, std::less<>>& Entries() const { return ENTRIES; }

    void Activate(PoolObject& poolObject);

  protected:
    void Awake() override;

  private:
    void Deactivate(PoolObject& poolObject);
    PoolObject* CreateFromEntry(const PoolEntry& entry);
    PoolObject* FindAnyCopy(std::string_view templateName);

    std::map<int, std::vector<PoolObject>> POOL;
    std::unordered_map<int, int> INSTANCE_IDS;
    std::map<std::string, PoolEntry, std::less<>> ENTRIES;
};

} // namespace Halvio
