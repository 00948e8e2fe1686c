/*
 * Does the work of a pool for the component that owns it, with rules_ deciding where pools differ.
 * Load catalogues the templates in ENTRIES and fills POOL with copies, listed under the uniqueID
 * of their entry; INSTANCE_IDS maps a copy's instance id to the same key, so Despawn needs no
 * name. A copy moves between free and taken through Deactivate and Activate, which keep its ready
 * flag in step. Load has to run before Spawn can find anything.
 */
#include "src/services/PoolCore.h"

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "src/devtools/Logs.h"
#include "src/services/PoolCatalogue.h"

#include <string>
#include <utility>

namespace Halvio {

void PoolCore::Load() {
    eng::Context& ctx = owner_.Ctx();
    const std::string dir = rules_.targetDir;
    Logs::D("Loading " + dir + " from Resources, path: " + dir);
    std::vector<eng::TemplatePtr> templates = LoadPoolCatalogue(ctx, rules_.poolName, dir);
    for (size_t i = 0; i < templates.size(); ++i) {
        const eng::TemplatePtr& t = templates[i];
        const PoolableObject* settings = t->Peek<PoolableObject>();
        PoolEntry entry;
        entry.template_ = t;
        entry.templateName = t->Name();
        entry.preloadCount = settings ? settings->poolCount : 0;
        entry.uniqueID = static_cast<int>(i) + 1;
        // A template has a say only when the rules allow it and its settings were found; otherwise
        // free copies are switched off.
        entry.deactivation =
            (rules_.templateChoosesDeactivation && settings) ? settings->poolDeactivation : true;
        // Skipped before the name test, so an empty template with a name already in use does not
        // stop the catalogue. Its number stays unused: if the second of three is skipped, the ids
        // are 1 and 3.
        if (entry.preloadCount <= 0 && !rules_.catalogueEmptyTemplates) continue;
        if (ENTRIES.count(entry.templateName)) {
            ctx.GetLog().Error(std::string(rules_.poolName) + ": two templates are named \"" +
                               entry.templateName + "\" (" + t->File() + "); the catalogue stops there");
            break;
        }
        ENTRIES.emplace(entry.templateName, entry);
        for (int c = 0; c < entry.preloadCount; ++c)
            CreateFromEntry(entry);
    }
    // The number is that of the templates loaded, including those skipped above or left after a
    // repeated name.
    Logs::D("Loaded " + dir + ": " + std::to_string(templates.size()));
}

PoolObject* PoolCore::CreateFromEntry(const PoolEntry& entry) {
    eng::Object& copy =
        entry.template_->Instantiate(owner_.GetObject().GetWorld(), eng::Vec3{}, eng::Quat::Identity());
    copy.SetName(entry.templateName);
    PoolObject po;
    po.uniqueID = entry.uniqueID;
    po.gob = copy.SelfRef();
    po.gobName = copy.Name();
    po.deactivation = entry.deactivation;
    po.poolableObject = eng::Ref<PoolableObject>(copy.GetComponent<PoolableObject>());
    if (!po.poolableObject) Logs::D("The class doesnt extend PoolableObject! " + copy.Name());
    // The first copy of a template creates its list here, so a template without copies has none.
    std::vector<PoolObject>& list = POOL[entry.uniqueID];
    list.push_back(std::move(po));
    INSTANCE_IDS[copy.InstanceId()] = entry.uniqueID;
    // This reference and the returned pointer last only until another copy of the template is
    // appended, because the vector may reallocate.
    PoolObject& made = list.back();
    Deactivate(made);
    // A parked copy stays active, even when its OnDespawned switched it off.
    if (!made.deactivation) copy.SetActive(true);
    return &made;
}

void PoolCore::Deactivate(PoolObject& poolObject) {
    eng::Object* gob = poolObject.gob.Get();
    if (!gob) return;
    // OnDespawned should find the copy switched on, even if its user had hidden it.
    if (!gob->ActiveInHierarchy()) gob->SetActive(true);
    if (PoolableObject* p = poolObject.poolableObject.Get()) p->OnDespawned();
    if (rules_.freeCopiesUnderOwner) gob->GetTransform().SetParent(&owner_.GetTransform(), true);
    // Done after OnDespawned, so parking overrides a position set there and switching off
    // overrides an active state set there.
    if (poolObject.deactivation)
        gob->SetActive(false);
    else
        gob->GetTransform().SetPosition(kParkedPosition);
    poolObject.ready = true;
}

void PoolCore::Activate(PoolObject& poolObject) {
    eng::Object* gob = poolObject.gob.Get();
    if (!gob) return;
    // A parked copy was left active, so there is nothing to switch on; OnSpawned still finds it at
    // the parked position.
    if (poolObject.deactivation) gob->SetActive(true);
    if (rules_.freeCopiesUnderOwner) gob->GetTransform().SetParent(nullptr, true);
    // Cleared before OnSpawned, so that a return made from inside that call is not ignored as a
    // copy already free.
    poolObject.ready = false;
    if (PoolableObject* p = poolObject.poolableObject.Get()) p->OnSpawned();
}

const std::vector<PoolObject>* PoolCore::CopiesOf(std::string_view templateName) const {
    auto entry = ENTRIES.find(templateName);
    if (entry == ENTRIES.end()) return nullptr;
    auto list = POOL.find(entry->second.uniqueID);
    return list == POOL.end() ? nullptr : &list->second;
}

eng::Object* PoolCore::Spawn(std::string_view templateName, bool expand) {
    auto entry = ENTRIES.find(templateName);
    // An unknown name and a template without copies both end as POOL.end() and share one error.
    auto list = entry == ENTRIES.end() ? POOL.end() : POOL.find(entry->second.uniqueID);
    if (list == POOL.end()) {
        owner_.Ctx().GetLog().Error(std::string(rules_.poolName) + ": no copies of \"" +
                                    std::string(templateName) + "\" (not in " + PoolFolder(rules_.targetDir) +
                                    ", or its poolCount is 0)");
        return nullptr;
    }
    for (PoolObject& po : list->second) {
        // A copy destroyed behind the pool's back (with a level it was parented to) is skipped.
        if (!po.ready || !po.gob) continue;
        Activate(po);
        return po.gob.Get();
    }
    // Destroyed copies stay in the list, so a template whose copies are all gone can still grow.
    // When expand is false, the answer is null without a log entry.
    if (!expand || list->second.empty()) return nullptr;
    PoolObject* made = CreateFromEntry(entry->second);
    Activate(*made);
    return made->gob.Get();
}

eng::Object* PoolCore::Placed(eng::Object* copy, eng::Vec3 position, eng::Vec3 eulerDegrees,
                              eng::Transform* parent) {
    if (!copy) return nullptr;
    // Position and rotation are set before the parent is attached. OnSpawned has already run by
    // then, so it cannot see them.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(eng::Quat::Euler(eulerDegrees));
    return Parented(copy, parent);
}

// A null parent leaves the copy under whatever parent it has, and a null copy passes through as
// null.
eng::Object* PoolCore::Parented(eng::Object* copy, eng::Transform* parent) {
    if (copy && parent) copy->GetTransform().SetParent(parent, true);
    return copy;
}

void PoolCore::Despawn(eng::Object& gob) {
    auto id = INSTANCE_IDS.find(gob.InstanceId());
    auto list = id == INSTANCE_IDS.end() ? POOL.end() : POOL.find(id->second);
    if (list == POOL.end()) {
        owner_.Ctx().GetLog().Error(std::string(rules_.poolName) + ": \"" + gob.Name() +
                                    "\" was not made by the pool and cannot be returned");
        return;
    }
    for (PoolObject& po : list->second) {
        if (po.gob.Get() != &gob) continue;
        // Returning a free copy is ignored, which keeps OnDespawned from running twice for one
        // use.
        if (!po.ready) Deactivate(po);
        return;
    }
}

int PoolCore::CopyCount(std::string_view templateName) const {
    const std::vector<PoolObject>* copies = CopiesOf(templateName);
    return copies ? static_cast<int>(copies->size()) : 0;
}

// Counts free copies that still exist, whereas CopyCount takes the whole list. Of 4 copies with 1
// taken and 1 free one destroyed, this gives 2 and CopyCount 4.
int PoolCore::FreeCount(std::string_view templateName) const {
    int n = 0;
    if (const std::vector<PoolObject>* copies = CopiesOf(templateName))
        for (const PoolObject& po : *copies)
            n += po.ready && po.gob ? 1 : 0;
    return n;
}

} // namespace Halvio
