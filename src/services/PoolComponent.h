// The scene component around a PoolCore, which GamePool and MenuPool are: one copy per scene (a
// SceneSingleton), the catalogue loaded on creation, and the operations the game calls. A pool
// derives from it with its rules and its own expandIfNeeded field (registered on the pool):
//
//   class GamePool : public PoolComponent<GamePool> {
//     public:
//       GamePool() : PoolComponent(PoolRules{.poolName = "GamePool", .targetDir = TARGET_DIR}) {}
//       bool expandIfNeeded = true;
//   };
//
// Sections: [Catalogue] [Handing out] [Taking back] [Counters]
#pragma once

#include "src/persistence/SceneSingleton.h"
#include "src/services/PoolCore.h"

#include <map>
#include <string>
#include <string_view>

namespace Halvio {

template <class T> class PoolComponent : public SceneSingleton<T> {
  public:
    // [SECTION] Catalogue: loaded on creation
    void Initialize() { core_.Load(); }

    // [SECTION] Handing out: a free copy (the earliest made first), or null
    eng::Object* Spawn(std::string_view templateName) {
        return core_.Spawn(templateName, Self().expandIfNeeded);
    }
    eng::Object* Spawn(const eng::Template& tmpl) { return Spawn(tmpl.Name()); }
    eng::Object* SpawnEnemy(std::string_view templateName) { return Spawn(templateName); }
    // Placed after it was handed out: OnSpawned sees it where it was taken back.
    eng::Object* Spawn(std::string_view templateName, eng::Vec3 position, eng::Vec3 eulerDegrees,
                       eng::Transform* targetParent = nullptr) {
        return PoolCore::Placed(Spawn(templateName), position, eulerDegrees, targetParent);
    }
    eng::Object* Spawn(std::string_view templateName, eng::Transform* targetParent) {
        return PoolCore::Parented(Spawn(templateName), targetParent);
    }
    void Activate(PoolObject& poolObject) { core_.Activate(poolObject); }

    // [SECTION] Taking back: returning a free copy again does nothing
    void Despawn(eng::Object& gob) { core_.Despawn(gob); }
    void Despawn(eng::Transform& t) { Despawn(t.GetObject()); }

    // [SECTION] Counters (tests, reports)
    int CopyCount(std::string_view templateName) const { return core_.CopyCount(templateName); }
    int FreeCount(std::string_view templateName) const { return core_.FreeCount(templateName); }
    const std::map<std::string, PoolEntry, std::less<>>& Entries() const { return core_.Entries(); }

  protected:
    explicit PoolComponent(const PoolRules& rules) : core_(*this, rules) {}

    void Awake() override {
        SceneSingleton<T>::Awake();
        // A duplicate pool is going away with its object: it must not make copies of its own.
        if (SceneSingleton<T>::Instance() != &Self()) return;
        Initialize();
    }

  private:
    T& Self() { return static_cast<T&>(*this); }

    PoolCore core_;
};

} // namespace Halvio
