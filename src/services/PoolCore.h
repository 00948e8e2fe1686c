// What GamePool and MenuPool share: the catalogue of one resources folder (PoolCatalogue), the
// copies made of each template, and handing them out and taking them back by template name. The
// two pools differ only in the three rules of PoolRules. A core lives inside its pool component
// (its owner), whose world makes the copies and whose log takes the errors.
//
// Copies bear exactly their template's name and are made in advance (the template's poolCount).
// A request with no free copy makes one more when the caller allows it; a core never shrinks.
// Mistakes in content or calls (two templates of one name, an unknown name, returning an object
// the core did not make) are logged as "<pool>: ..." errors and answered with nothing.
//
// Sections: [Catalogue] [Handing out] [Taking back] [Counters]
#pragma once

#include "engine/math/Math.h"
#include "src/services/PoolEntry.h"
#include "src/services/PoolObject.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Halvio {

struct PoolRules {
    const char* poolName;  // starts the error lines: "GamePool"
    const char* targetDir; // the catalogue is resources/<targetDir>: "GamePoolPrefabs"
    // Preload: a template whose poolCount is 0 or less is catalogued with no copies (requesting it
    // is an error) rather than left out.
    bool catalogueEmptyTemplates = false;
    // Deactivation: a free copy is deactivated, or parked at PoolCore::kParkedPosition when its
    // template says poolDeactivation false; without this rule every free copy is deactivated.
    bool templateChoosesDeactivation = true;
    // Parenting: a free copy is kept under the owner's object and handed out with no parent;
    // without this rule a copy keeps whatever parent it has.
    bool freeCopiesUnderOwner = false;
};

class PoolCore {
  public:
    static constexpr eng::Vec3 kParkedPosition{10000.0f, 10000.0f, 0.0f};

    PoolCore(eng::Component& owner, const PoolRules& rules) : owner_(owner), rules_(rules) {}
    PoolCore(const PoolCore&) = delete;
    PoolCore& operator=(const PoolCore&) = delete;

    // [SECTION] Catalogue: the folder's templates and their first copies. Logs "Loading <dir> from
    // Resources, path: <dir>" and "Loaded <dir>: <templates>" while Logs::DEBUG() is on.
    void Load();

    // [SECTION] Handing out: a free copy (the earliest made first), one more when expand, or null
    eng::Object* Spawn(std::string_view templateName, bool expand);
    // A copy just handed out (or null) moved to a world pose, then put under parent if one is given.
    static eng::Object* Placed(eng::Object* copy, eng::Vec3 position, eng::Vec3 eulerDegrees,
                               eng::Transform* parent);
    static eng::Object* Parented(eng::Object* copy, eng::Transform* parent);
    void Activate(PoolObject& poolObject);

    // [SECTION] Taking back: returning a free copy again does nothing
    void Despawn(eng::Object& gob);

    // [SECTION] Counters
    int CopyCount(std::string_view templateName) const;
    int FreeCount(std::string_view templateName) const;
    const std::map<std::string, PoolEntry, std::less<>>& Entries() const { return ENTRIES; }

  private:
    void Deactivate(PoolObject& poolObject);
    PoolObject* CreateFromEntry(const PoolEntry& entry);
    const std::vector<PoolObject>* CopiesOf(std::string_view templateName) const;

    eng::Component& owner_;
    PoolRules rules_;
    std::map<int, std::vector<PoolObject>> POOL;
    std::unordered_map<int, int> INSTANCE_IDS;
    std::map<std::string, PoolEntry, std::less<>> ENTRIES;
};

} // namespace Halvio
