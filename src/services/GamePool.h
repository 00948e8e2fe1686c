// The game's object pool: on creation it loads every template of the content folder
// "resources/GamePoolPrefabs" whose root carries a PoolableObject, makes poolCount copies of each
// and from then on hands out free copies by template name (Spawn) and takes them back (Despawn),
// so dust grains and effects are only activated, moved and deactivated during play.
//
// Copies bear exactly their template's name. A request with no free copy makes one more (while
// expandIfNeeded); the pool never shrinks. A free copy is deactivated, or left active and parked
// at (10000, 10000, 0) when its template says poolDeactivation false.
//
// Mistakes in content or calls (a template without a PoolableObject, two templates of one name, an
// unknown name, returning an object no pool made) are logged and answered with nothing; they never
// crash. The catalogue lines "Loading GamePoolPrefabs from Resources, path: " and "Loaded
// GamePoolPrefabs: " are written only while Logs::DEBUG() is on.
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

class GamePool : public SceneSingleton<GamePool> {
  public:
    static constexpr const char* TARGET_DIR = "GamePoolPrefabs";
    // Content folder of the catalogue.
    static std::string CatalogueFolder() { return std::string("resources/") + TARGET_DIR; }
    static constexpr eng::Vec3 kParkedPosition{10000.0f, 10000.0f, 0.0f};

    bool expandIfNeeded = true;

    // [SECTION] Catalogue: loaded on creation
    void Initialize();

    // [SECTION] Handing out: a free copy (the earliest made first), or null
    eng::Object* Spawn(std::string_view templateName);
    eng::Object* Spawn(const eng::Template& tmpl) { return Spawn(tmpl.Name()); }
    eng::Object* SpawnEnemy(std::string_view templateName) { return Spawn(templateName); }
    // Placed after it was handed out: OnSpawned sees it where it was taken back.
    eng::Object* Spawn(std::string_view templateName, eng::Vec3 position, eng::Vec3 eulerDegrees,
                       eng::Transform* targetParent = nullptr);
    eng::Object* Spawn(std::string_view templateName, eng::Transform* targetParent);

    // [SECTION] Taking back: returning a free copy again does nothing; the copy keeps its parent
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
