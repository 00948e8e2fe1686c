/*
 * Makes the menu copies when the component wakes and lends them out by template name. Initialize
 * fills ENTRIES by name, and CreateFromEntry puts the copies into POOL under the entry's uniqueID;
 * INSTANCE_IDS leads from a copy's instance id back to that key. Spawn reaches a list through
 * ENTRIES, Despawn through INSTANCE_IDS. The ready flag marks a copy as free, and Activate and
 * Deactivate change it together with the copy's active state and parent.
 */
#include "src/services/MenuPool.h"

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "src/devtools/Logs.h"
#include "src/services/PoolCatalogue.h"

#include <string>
#include <utility>

namespace Halvio {

void MenuPool::Awake() {
    SceneSingleton::Awake();
    // A duplicate pool is going away with its object: it must not make copies of its own.
    if (Instance() != this) return;
    Initialize();
}

void MenuPool::Initialize() {
    eng::Log& log = Ctx().GetLog();
    Logs::D(std::string("Loading MenuPoolPrefabs from Resources, path: ") + TARGET_DIR);
    std::vector<eng::TemplatePtr> templates = LoadPoolCatalogue(Ctx(), "MenuPool", TARGET_DIR);
    for (size_t i = 0; i < templates.size(); ++i) {
        const eng::TemplatePtr& t = templates[i];
        const PoolableObject* settings = t->Peek<PoolableObject>();
        PoolEntry entry;
        entry.template_ = t;
        entry.templateName = t->Name();
        entry.preloadCount = settings ? settings->poolCount : 0;
        // The position in the loaded list plus one, so the third template gets 3. It is the key
        // that ties ENTRIES, POOL and INSTANCE_IDS together.
        entry.uniqueID = static_cast<int>(i) + 1;
        entry.deactivation = true;
        // With templates named A, B, A, C the loop ends at the second A: A and B keep their
        // copies, and C is not catalogued.
        if (ENTRIES.count(entry.templateName)) {
            log.Error("MenuPool: two templates are named \"" + entry.templateName + "\" (" + t->File() +
                      "); the catalogue stops there");
            break;
        }
        ENTRIES.emplace(entry.templateName, entry);
        // A count of 0 or less creates no POOL list although the name is in ENTRIES, which is how
        // Spawn comes to report an error for it.
        for (int c = 0; c < entry.preloadCount; ++c)
            CreateFromEntry(entry);
    }
    Logs::D("Loaded MenuPoolPrefabs: " + std::to_string(templates.size()));
}

PoolObject* MenuPool::CreateFromEntry(const PoolEntry& entry) {
    eng::Object& copy =
        entry.template_->Instantiate(GetObject().GetWorld(), eng::Vec3{}, eng::Quat::Identity());
    copy.SetName(entry.templateName);
    PoolObject po;
    po.uniqueID = entry.uniqueID;
    po.gob = copy.SelfRef();
    po.gobName = copy.Name();
    po.deactivation = entry.deactivation;
    po.poolableObject = eng::Ref<PoolableObject>(copy.GetComponent<PoolableObject>());
    if (!po.poolableObject) Logs::D("The class doesnt extend PoolableObject! " + copy.Name());
    std::vector<PoolObject>& list = POOL[entry.uniqueID];
    list.push_back(std::move(po));
    INSTANCE_IDS[copy.InstanceId()] = entry.uniqueID;
    // Taken from the list because po has been moved from. The pointer holds only until the next
    // copy of this template is appended, since the vector may then move its elements.
    PoolObject& made = list.back();
    // A new copy becomes free the same way as a returned one, so OnDespawned has already run once
    // before the first Spawn.
    Deactivate(made);
    return &made;
}

void MenuPool::Deactivate(PoolObject& poolObject) {
    eng::Object* gob = poolObject.gob.Get();
    if (!gob) return;
    // Switched on first so that OnDespawned does not run on a copy that its user had switched off.
    if (!gob->ActiveInHierarchy()) gob->SetActive(true);
    if (PoolableObject* p = poolObject.poolableObject.Get()) p->OnDespawned();
    gob->GetTransform().SetParent(&GetTransform(), true);
    gob->SetActive(false);
    poolObject.ready = true;
}

void MenuPool::Activate(PoolObject& poolObject) {
    eng::Object* gob = poolObject.gob.Get();
    if (!gob) return;
    gob->SetActive(true);
    gob->GetTransform().SetParent(nullptr, true);
    poolObject.ready = false;
    // Called last, when the copy is active, detached and marked as taken. A position passed to
    // Spawn is not set yet at this point.
    if (PoolableObject* p = poolObject.poolableObject.Get()) p->OnSpawned();
}

// Gives the first copy made, free or not; Spawn uses it only to learn whether the template has
// copies.
PoolObject* MenuPool::FindAnyCopy(std::string_view templateName) {
    auto entry = ENTRIES.find(templateName);
    if (entry == ENTRIES.end()) return nullptr;
    auto list = POOL.find(entry->second.uniqueID);
    if (list == POOL.end() || list->second.empty()) return nullptr;
    return &list->second.front();
}

eng::Object* MenuPool::Spawn(std::string_view templateName) {
    auto entry = ENTRIES.find(templateName);
    auto list = entry == ENTRIES.end() ? POOL.end() : POOL.find(entry->second.uniqueID);
    if (list == POOL.end()) {
        Ctx().GetLog().Error("MenuPool: no copies of \"" + std::string(templateName) + "\" (not in " +
                             CatalogueFolder() + ", or its poolCount is 0)");
        return nullptr;
    }
    for (PoolObject& po : list->second) {
        // A copy destroyed behind the pool's back is skipped.
        if (!po.ready || !po.gob) continue;
        Activate(po);
        return po.gob.Get();
    }
    // Reached when no copy in the list is free; the new one joins the list for good.
    if (!expandIfNeeded || !FindAnyCopy(templateName)) return nullptr;
    PoolObject* made = CreateFromEntry(entry->second);
    Activate(*made);
    return made->gob.Get();
}

eng::Object* MenuPool::Spawn(std::string_view templateName, eng::Vec3 position, eng::Vec3 eulerDegrees,
                             eng::Transform* targetParent) {
    eng::Object* o = Spawn(templateName);
    if (!o) return nullptr;
    // Placed while the copy has no parent; the parent, if there is one, is attached afterwards.
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetRotation(eng::Quat::Euler(eulerDegrees));
    if (targetParent) o->GetTransform().SetParent(targetParent, true);
    return o;
}

eng::Object* MenuPool::Spawn(std::string_view templateName, eng::Transform* targetParent) {
    eng::Object* o = Spawn(templateName);
    if (o && targetParent) o->GetTransform().SetParent(targetParent, true);
    return o;
}

void MenuPool::Despawn(eng::Object& gob) {
    auto id = INSTANCE_IDS.find(gob.InstanceId());
    auto list = id == INSTANCE_IDS.end() ? POOL.end() : POOL.find(id->second);
    if (list == POOL.end()) {
        Ctx().GetLog().Error("MenuPool: \"" + gob.Name() +
                             "\" was not made by the pool and cannot be returned");
        return;
    }
    for (PoolObject& po : list->second) {
        if (po.gob.Get() != &gob) continue;
        // A copy that is already free is left alone, so a second return does not run OnDespawned
        // again.
        if (!po.ready) Deactivate(po);
        return;
    }
}

// Counts list entries, including copies that were destroyed outside the pool; FreeCount leaves
// those out. With 5 copies, 2 handed out and 1 free one destroyed, the results are 5 and 2.
int MenuPool::CopyCount(std::string_view templateName) const {
    auto entry = ENTRIES.find(templateName);
    if (entry == ENTRIES.end()) return 0;
    auto list = POOL.find(entry->second.uniqueID);
    return list == POOL.end() ? 0 : static_cast<int>(list->second.size());
}

int MenuPool::FreeCount(std::string_view templateName) const {
    auto entry = ENTRIES.find(templateName);
    if (entry == ENTRIES.end()) return 0;
    auto list = POOL.find(entry->second.uniqueID);
    int n = 0;
    if (list != POOL.end())
        for (const PoolObject& po : list->second)
            n += po.ready && po.gob ? 1 : 0;
    return n;
}

} // namespace Halvio
