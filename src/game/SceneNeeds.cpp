/*
 * Checks a scene's templates before play, so that broken content is reported with its file, object
 * and field. CheckSceneNeeds picks the checks by the managers the scene carries and returns the
 * first error found. CheckGameManager follows the game manager's template lists into each level
 * and castle, with a Slot carrying the place to blame. Templates are only read here, not copied
 * into a scene.
 */
#include "src/game/SceneNeeds.h"

#include "engine/core/Context.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "src/dialogs/BaseDialog.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/CastlePart.h"
#include "src/finish/FinishArea.h"
#include "src/finish/FinishLine.h"
#include "src/game/GMgr.h"
#include "src/runner/LevelCheck.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/TrackShape.h"
#include "src/screens/HudNeeds.h"
#include "src/screens/LevelCompletedDialog.h"
#include "src/screens/LevelFailedDialog.h"
#include "src/screens/RateUsDialog.h"
#include "src/screens/ShopNeeds.h"
#include "src/screens/TutorialDialog.h"
#include "src/services/GamePool.h"
#include "src/services/MenuPool.h"
#include "src/services/PoolableObject.h"
#include "src/services/PoolCatalogue.h"

#include <string>
#include <vector>

namespace Halvio {

namespace {

using eng::ContentError;
using eng::Result;
using eng::Template;
using eng::TemplatePtr;

// Every file below a folder loads; the first broken one is the error.
Result<std::vector<TemplatePtr>> LoadFolder(eng::Resources& res, const std::string& folder) {
    std::vector<TemplatePtr> out;
    for (const std::string& path : res.ListFolder(folder)) {
        auto t = res.LoadTemplate(path);
        if (!t) return t.Error();
        out.push_back(*t);
    }
    return out;
}

// The dialogs the game asks the manager for, each in its own template.
template <class T>
Result<void> NeedDialog(const std::vector<TemplatePtr>& dialogs, eng::Resources& res, const char* typeName,
                        const char* when) {
    // Only the root counts; the component on a child object does not satisfy this.
    for (const TemplatePtr& t : dialogs)
        if (t->RootCarries<T>()) return {};
    // Object and field stay empty because no single template is at fault: the error names the
    // whole folder.
    return ContentError{res.FileName(DialogMgr::kTemplateFolder, "/"),
                        {},
                        {},
                        std::string("no dialog template carries a ") + typeName + " (the game shows it " +
                            when + "); a template in this folder needs one on its root"};
}

Result<void> CheckDialogs(eng::Resources& res) {
    auto dialogs = LoadFolder(res, DialogMgr::kTemplateFolder);
    if (!dialogs) return dialogs.Error();
    // Buttons are checked in every dialog template, including those the game does not ask for by
    // type below.
    for (const TemplatePtr& t : *dialogs)
        if (auto r = CheckHalvioButtons(*t); !r) return r;
    if (auto r = NeedDialog<LevelFailedDialog>(*dialogs, res, "LevelFailedDialog", "when a level is lost");
        !r)
        return r;
    if (auto r =
            NeedDialog<LevelCompletedDialog>(*dialogs, res, "LevelCompletedDialog", "when a level is won");
        !r)
        return r;
    if (auto r = NeedDialog<TutorialDialog>(*dialogs, res, "TutorialDialog", "on the first level"); !r)
        return r;
    return NeedDialog<RateUsDialog>(*dialogs, res, "RateUsDialog", "after enough playtime");
}

Result<void> CheckPool(eng::Resources& res, const char* targetDir) {
    return CheckPoolCatalogue(res, targetDir);
}

// A template named by a field of the game manager: it loads (its own error, naming its file,
// when it does not) and holds what the game will look for in it.
struct Slot {
    // Held by reference, so a Slot must not outlive the error it was made from. At copies it
    // before filling in field and message.
    const ContentError& where; // the scene file, the manager's object, the field
    eng::Resources& res;

    ContentError At(std::string field, std::string message) const {
        ContentError e = where;
        e.field = std::move(field);
        e.message = std::move(message);
        return e;
    }

    Result<TemplatePtr> Load(const eng::TemplateRef& ref, const std::string& field, const char* what) const {
        // An unset reference has no file of its own to blame, so the error points at the scene's
        // field.
        if (!ref.IsSet()) return At(field, std::string("no ") + what + " template is set");
        auto t = res.LoadTemplate(ref.Path());
        if (!t) return t.Error();
        return *t;
    }
};

// "Level_03/Balls/Ball_002" -> "Balls/Ball_002", as the runner names the objects of a level.
std::string BelowRoot(const std::string& path) {
    // Cuts at the first slash only. A path without one is the root itself and becomes ".".
    size_t slash = path.find('/');
    return slash == std::string::npos ? "." : path.substr(slash + 1);
}

// What the runner will look for in a copy of the level (LevelCheck.h does the same on the live
// copy; the baskets belong to the scene and are not looked for here), read from the template so
// that a broken level is found before the player reaches it.
std::vector<std::string> LevelProblems(eng::Resources& res, const Template& level) {
    // Problems are collected, not returned one by one, so a single message can list all that is
    // wrong with a level.
    std::vector<std::string> out;
    if (!level.Carries<FinishLine>()) out.emplace_back("no finish line (a FinishLine component)");
    // If the layer name is unknown, no object can match it and the missing surface is reported
    // below.
    auto touchLayer = res.LayerIndex("TouchLayer");
    bool surface = false;
    int balls = 0;
    for (int i = 0; i < level.ObjectCount(); ++i) {
        if (touchLayer && level.ObjectLayer(i) == *touchLayer) {
            // A TrackShape whose collider mode is not None counts as a surface even when the
            // template holds no Collider on that object.
            const TrackShape* shape = level.PeekOn<TrackShape>(i);
            if (level.PeekOn<eng::Collider>(i) || (shape && shape->collider != TrackColliderMode::None))
                surface = true;
        }
        const MovableObject* m = level.PeekOn<MovableObject>(i);
        // Coins are skipped, so a level with coins alone still has no balls. A ball with the wrong
        // tag is counted, which gives one problem and not two.
        if (!m || m->objectType == ObjectType::Coin) continue;
        ++balls;
        if (level.ObjectTag(i) != PlayerController::TAG_OBJECTS)
            out.push_back("ball " + BelowRoot(level.ObjectPath(i)) + " lacks the tag \"" +
                          PlayerController::TAG_OBJECTS + "\"");
    }
    if (!surface) out.emplace_back("no \"TouchLayer\" surface (a collider on the layer \"TouchLayer\")");
    if (balls == 0) out.emplace_back("no balls (MovableObject of type Left or Right)");
    return out;
}

Result<void> CheckLevel(const Slot& slot, const eng::TemplateRef& ref, const std::string& field) {
    auto level = slot.Load(ref, field, "level");
    if (!level) return level.Error();
    if (auto problems = LevelProblems(slot.res, **level); !problems.empty())
        return slot.At(field, LevelCheck::Message(ref.Path(), problems) + " (" + (*level)->File() + ")");
    std::string finishPath;
    const FinishLine* finish = (*level)->PeekFirst<FinishLine>(&finishPath);
    // An empty areaTemplate is allowed. When it is set but lacks a FinishArea, the error names the
    // level's file and the finish line's object, not the scene, since the path is written there.
    if (finish && !finish->areaTemplate.empty()) {
        auto area = slot.res.LoadTemplate(finish->areaTemplate);
        if (!area) return area.Error();
        if (!(*area)->RootCarries<FinishArea>())
            return ContentError{(*level)->File(), finishPath, "FinishLine.areaTemplate",
                                "the finish area \"" + finish->areaTemplate + "\" (" + (*area)->File() +
                                    ") carries no FinishArea on its root"};
    }
    return {};
}

Result<void> CheckCastle(const Slot& slot, const eng::TemplateRef& ref, const std::string& field) {
    auto castle = slot.Load(ref, field, "castle");
    if (!castle) return castle.Error();
    if (!(*castle)->Carries<CastlePart>())
        return slot.At(field,
                       "the castle \"" + ref.Path() + "\" (" + (*castle)->File() +
                           ") has no CastlePart; the cannon phase ends when its parts are knocked down");
    return {};
}

Result<void> CheckGameManager(eng::Resources& res, const Template& scene) {
    std::string objectPath;
    const GMgr* gm = scene.PeekFirst<GMgr>(&objectPath);
    // A scene without a game manager has nothing to check here and passes.
    if (!gm) return {};
    const ContentError where{scene.File(), objectPath, {}, {}};
    const Slot slot{where, res};
    if (gm->Levels.empty()) return slot.At("GMgr.Levels", "the level list is empty");
    for (size_t i = 0; i < gm->Levels.size(); ++i)
        if (auto r = CheckLevel(slot, gm->Levels[i], "GMgr.Levels[" + std::to_string(i) + "]"); !r) return r;
    // With the debug flag on, the test level is required, so an unset one fails in Load. With the
    // flag off, it is checked only if set.
    if (gm->DEBUG_ALWAYS_CANNON_PHASE || gm->testLevelTemplate.IsSet())
        if (auto r = CheckLevel(slot, gm->testLevelTemplate, "GMgr.testLevelTemplate"); !r) return r;
    // Unlike the level list, an empty castle list passes.
    for (size_t i = 0; i < gm->castlesTemplates.size(); ++i)
        if (auto r = CheckCastle(slot, gm->castlesTemplates[i],
                                 "GMgr.castlesTemplates[" + std::to_string(i) + "]");
            !r)
            return r;
    return {};
}

} // namespace

Result<void> CheckSceneNeeds(eng::Context& ctx, const Template& scene) {
    eng::Resources* res = ctx.Find<eng::Resources>();
    // Without Resources no template can be loaded, so the scene passes unchecked, HUD included.
    if (!res) return {};
    // Dialogs and the shop are checked only for a scene that has the dialog manager. The pools
    // below depend on their own components in the same way.
    if (scene.Carries<DialogMgr>()) {
        if (auto r = CheckDialogs(*res); !r) return r;
        if (auto r = CheckShopNeeds(*res, scene); !r) return r;
    }
    if (scene.Carries<GamePool>())
        if (auto r = CheckPool(*res, GamePool::TARGET_DIR); !r) return r;
    if (scene.Carries<MenuPool>())
        if (auto r = CheckPool(*res, MenuPool::TARGET_DIR); !r) return r;
    if (auto r = CheckHudNeeds(scene); !r) return r;
    return CheckGameManager(*res, scene);
}

} // namespace Halvio
