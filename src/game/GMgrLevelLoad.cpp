// The level-load routine, step by step, and the dust that one level hands to the next.
#include "src/game/GMgr.h"

#include "engine/core/Context.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCombiner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/StoreService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "src/dialogs/DialogBackground.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/Dust.h"
#include "src/finish/FinishLine.h"
#include "src/finish/GrindCameraFollow.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "src/runner/Basket.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/screens/ScreenLoadTransition.h"
#include "src/screens/TutorialDialog.h"
#include "src/services/GamePool.h"
#include "src/util/HalvioMathUtils.h"

#include <string>
#include <utility>

namespace Halvio {

void GMgr::LoadLevel() {
    if (loading_) {
        Ctx().GetLog().Warning("GMgr: a level is still loading; LoadLevel ignored");
        return;
    }
    StartRoutine(LoadLevelCR());
}

eng::Routine GMgr::LoadLevelCR() {
    loading_ = true;
    BeginLevelLoad();
    ParkCarriedDust();
    const eng::TemplatePtr loaded = ReplaceLevelCopy();
    AnnounceLevelLoaded();
    AdoptFinishLine(loaded);
    if (dustLevelMod == 0) {
        EmptyDustMeshes();
    } else {
        if (firstLevelLoad_) {
            // The stored grains are made again and left to settle in the bowls, quickly.
            Ctx().GetTime().SetTimeScale(5.0f);
            PreSpawnDust();
            co_await eng::Seconds(1.5f);
            Ctx().GetTime().SetTimeScale(1.0f);
        }
        MergeCarriedDust();
    }
    SeatDustMeshesInBowls();
    ReturnAllDust();
    ResetViewForRunner();
    EndLevelLoad();
}

// Theme, the level's counters, the physics of the runner phase and the place in the dust cycle.
void GMgr::BeginLevelLoad() {
    ThemeIndex = ThemeIndexFor(Storage::Theme.Value());
    CollectedCoins = CollectedObjectsAll = CollectedObjectsCorrectBucketCounter = MovedObjects = 0;
    bankedCoins_ = 0;
    if (eng::PhysicsWorld* physics = Ctx().Find<eng::PhysicsWorld>()) {
        physics->SetSolverIterations(6);
        physics->SetGravity({0, -80, 0});
    }
    dustLevelMod = HalvioMathUtils::Mod(Storage::LevelTotal.Value() - 1, 3);
    if (dustLevelMod == 0) {
        Storage::DustStoredPhase1.SetValue(0);
        Storage::DustStoredPhase2.SetValue(0);
    }
}

// The grains of the last level wait on TMPBallsParent, and the merged meshes on no parent, while
// the old level and its bowls are replaced.
void GMgr::ParkCarriedDust() {
    eng::Transform* tmpParent = TMPBallsParent ? &TMPBallsParent->GetTransform() : nullptr;
    if (FinishLine* old = finishLine.Get(); old && old->bowlsWrapper) {
        old->bowlsWrapper->SetPosition(old->bowlDefaultPos);
        if (tmpParent) tmpParent->SetPosition(old->bowlsWrapper->Position());
    }
    CarryAllDust(tmpParent);
    ParentDustMeshes(nullptr);
}

// Destroys the old level copy and bowls and makes the copy of the level to play; the template made
// (null when there is none to make).
eng::TemplatePtr GMgr::ReplaceLevelCopy() {
    eng::World& world = Ctx().GetWorld();
    if (eng::Object* old = currentLevel_.Get()) world.Destroy(*old);
    if (eng::Object* old = finishLineBowlsWrapper_.Get()) world.Destroy(*old);
    finishLine.Reset();
    finishLineBowlsWrapper_.Reset();

    const eng::TemplateRef* level = LevelToLoad();
    eng::TemplatePtr tmpl = level ? level->Get() : nullptr;
    AllObjects.clear();
    if (!tmpl) {
        Ctx().GetLog().Error("GMgr: no level template to load (" +
                             std::string(level ? level->Path() : "the level list is empty") + ")");
        return nullptr;
    }
    eng::Object& copy = tmpl->Instantiate(world, LevelParent.Get());
    currentLevel_ = copy.SelfRef();
    for (MovableObject* m : copy.GetComponentsInChildren<MovableObject>())
        AllObjects.emplace_back(m);
    return tmpl;
}

// The template for levelIndex (the test level while DEBUG_ALWAYS_CANNON_PHASE), with an index past
// the end of a shorter list moved into its repeating part, and the position recorded in the store.
const eng::TemplateRef* GMgr::LevelToLoad() {
    const int n = static_cast<int>(Levels.size());
    if (!DEBUG_ALWAYS_CANNON_PHASE && n > 0 && (levelIndex < 0 || levelIndex >= n)) {
        const int fixed = levelIndex < 0 ? 0 : (n > 3 ? 3 + (levelIndex - 3) % (n - 3) : levelIndex % n);
        Ctx().GetLog().Warning("GMgr: stored level " + std::to_string(levelIndex) + " is past the " +
                               std::to_string(n) + " level templates; playing template " +
                               std::to_string(fixed));
        levelIndex = fixed;
    }
    // The store says where the player stands from the first load on (a fresh install has neither
    // key yet), and keeps a corrected position.
    eng::Store& store = eng::StoreService::Current();
    if (!store.HasKey(Storage::LevelTotal.propertyName))
        Storage::LevelTotal.SetValue(Storage::LevelTotal.Value());
    if (!DEBUG_ALWAYS_CANNON_PHASE &&
        (!store.HasKey(Storage::RealLevel.propertyName) || Storage::RealLevel.Value() != levelIndex))
        Storage::RealLevel.SetValue(levelIndex);
    SaveAtLevelBoundary();
    if (DEBUG_ALWAYS_CANNON_PHASE) return &testLevelTemplate;
    return n > 0 ? &Levels[static_cast<size_t>(levelIndex)] : nullptr;
}

void GMgr::AnnounceLevelLoaded() {
    if (ThemeChanger* themes = ThemeChanger::Instance()) themes->ChangeTheme(ThemeIndex);
    OnGameLoaded().Raise();
    OnGameStateChanged().Raise(GameState::RUNNER);
    if (PlayerController* p = Player.Get()) p->LevelNearlyFinished = false;
}

// The new level's finish line is initialised and its bowls leave the level copy, taking the
// carried grains with them so that they keep their place relative to the bowls.
void GMgr::AdoptFinishLine(const eng::TemplatePtr& loaded) {
    FinishLine* finish = currentLevel_ ? currentLevel_->GetComponentInChildren<FinishLine>() : nullptr;
    finishLine = eng::Ref<FinishLine>(finish);
    if (!finish) {
        if (loaded) Ctx().GetLog().Error("GMgr: level " + loaded->Path() + " has no FinishLine");
        return;
    }
    finish->Initialize();
    eng::Transform* bowls = finish->bowlsWrapper.Get();
    if (!bowls) return;
    bowls->SetParent(nullptr, true);
    finishLineBowlsWrapper_ = bowls->GetObject().SelfRef();
    finish->bowlDefaultPos = bowls->Position();
    if (TMPBallsParent) TMPBallsParent->GetTransform().SetPosition(bowls->Position());
    for (auto& d : AllDust)
        if (d) d->GetTransform().SetParent(bowls, true);
}

// A new cycle: nothing is carried.
void GMgr::EmptyDustMeshes() {
    eng::World& world = Ctx().GetWorld();
    for (eng::MeshRenderer* m : DustMeshes()) {
        if (!m) continue;
        if (eng::BoxCollider* box = m->GetComponent<eng::BoxCollider>()) world.Destroy(*box);
        m->SetMesh(nullptr);
    }
}

// The carried grains become one mesh per colour in this cycle position's pair, each with a box
// collider a little lower than the pile so that later grains rest on it.
void GMgr::MergeCarriedDust() {
    FinishLine* finish = finishLine.Get();
    eng::Transform* bowls = finish ? finish->bowlsWrapper.Get() : nullptr;
    if (AllDust.empty() || !bowls) return;
    const std::array<eng::MeshRenderer*, 4> meshes = DustMeshes();
    const size_t pair = dustLevelMod == 1 ? 0 : 2;
    eng::MeshRenderer* leftTarget = meshes[pair];
    eng::MeshRenderer* rightTarget = meshes[pair + 1];
    CarryAllDust(bowls);
    std::vector<eng::MeshRenderer*> left, right;
    for (auto& d : AllDust)
        if (eng::MeshRenderer* m = d ? d->meshFilter.Get() : nullptr)
            (d->LeftMaterial ? left : right).push_back(m);
    bowls->SetPosition({0, 0, 0});
    for (eng::MeshRenderer* target : {leftTarget, rightTarget})
        if (target) target->GetTransform().SetPosition({0, 0, 0});
    for (auto [grains, target] : {std::pair{&left, leftTarget}, std::pair{&right, rightTarget}}) {
        if (!target || grains->empty()) continue;
        CombineMeshes(*grains, *target, true);
        eng::BoxCollider* box = target->GetComponent<eng::BoxCollider>();
        if (!box) box = &target->GetObject().AddComponent<eng::BoxCollider>();
        eng::MeshCombiner::FitBoxCollider(*box, *target->GetMesh());
        // The top sits a little below the pile's, so later grains rest on it. The box reaches well
        // down into the bowl floor: a grain that wakes up inside it (grains pass through piles for
        // their first moments) is then nearest the top face and pushed up, never down through the
        // floor.
        eng::Vec3 size = box->Size();
        eng::Vec3 centre = box->Center();
        const float top = centre.y + 0.4f * size.y;
        const float bottom = centre.y - 0.5f * size.y - kCarriedDustBoxDepth;
        size.y = top - bottom;
        centre.y = 0.5f * (top + bottom);
        box->SetSize(size);
        box->SetCenter(centre);
    }
}

// The merged meshes ride with the new bowls, which go back to where the level placed them.
void GMgr::SeatDustMeshesInBowls() {
    FinishLine* finish = finishLine.Get();
    eng::Transform* bowls = finish ? finish->bowlsWrapper.Get() : nullptr;
    if (!bowls) return;
    for (eng::MeshRenderer* m : DustMeshes()) {
        if (!m) continue;
        eng::Transform& t = m->GetTransform();
        t.SetParent(bowls, true);
        t.SetLocalScale({1, 1, 1});
        // The merged mesh is expressed in the bowls' space.
        t.SetLocalRotation(eng::Quat::Identity());
        t.SetPosition(bowls->Position());
    }
    bowls->SetPosition(finish->bowlDefaultPos);
}

// From here on the carried dust exists only as the merged meshes.
void GMgr::ReturnAllDust() {
    GamePool* pool = GamePool::Instance();
    for (auto& d : AllDust) {
        if (!d) continue;
        d->GetTransform().SetParent(nullptr, true);
        if (pool) pool->Despawn(d->GetObject());
    }
    AllDust.clear();
}

// Runner cameras, the cursor on the plate, the baskets at their default x and the castle hidden
// unless this level fires the cannon.
void GMgr::ResetViewForRunner() {
    if (GrindCameraFollow* g = grindCameraFollow.Get()) g->SetEnabled(false);
    if (CameraFollow* c = cameraFollow.Get()) c->SetEnabled(true);
    if (eng::Camera* cam = eng::Camera::Main(Ctx()))
        cam->GetTransform().SetLocalRotation(eng::Quat::Euler(cameraDefaultRotation));
    PlaceCursorOnPlate();
    if (PlayerShopPreviewPlatform* preview = PlayerShopPreviewPlatform::Instance()) preview->DisableCamera();
    for (auto [basket, home] : {std::pair{LeftBasket.Get(), leftBasketDefaultLocalPosition_},
                                std::pair{RightBasket.Get(), rightBasketDefaultLocalPosition_}})
        if (basket) {
            eng::Vec3 p = basket->GetTransform().LocalPosition();
            p.x = home.x;
            basket->GetTransform().SetLocalPosition(p);
        }
    if (FinishLine* finish = finishLine.Get(); finish && !DEBUG_ALWAYS_CANNON_PHASE && dustLevelMod != 2)
        if (eng::Object* castle = finish->castle.Get()) castle->SetActive(false);
}

void GMgr::EndLevelLoad() {
    StartRoutine(HideCoverCR());
    if (!Storage::TutorialDone.Value()) {
        eng::tween::Manager()
            .Sequence()
            .InsertCallback(0.5f,
                            [] {
                                if (TutorialDialog* d = DialogMgr::CreateAndWait<TutorialDialog>()) {
                                    d->Show();
                                    if (DialogMgr* mgr = DialogMgr::Instance())
                                        if (DialogBackground* bg = mgr->dialogBackground.Get()) bg->FadeIn(0);
                                }
                            })
            .SetLink(SelfRef());
    }
    CheckRateUsFromTrigger();
    firstLevelLoad_ = false;
    loading_ = false;
}

eng::Routine GMgr::HideCoverCR() {
    co_await eng::EndOfFrame{};
    co_await eng::Seconds(0.3f);
    if (ScreenLoadTransition* cover = screenLoadTransition.Get()) cover->Hide();
}

std::array<eng::MeshRenderer*, 4> GMgr::DustMeshes() const {
    return {dustMeshCombinedLeft1.Get(), dustMeshCombinedRight1.Get(), dustMeshCombinedLeft2.Get(),
            dustMeshCombinedRight2.Get()};
}

void GMgr::ParentDustMeshes(eng::Transform* parent) {
    for (eng::MeshRenderer* m : DustMeshes())
        if (m) m->GetTransform().SetParent(parent, true);
}

void GMgr::PlaceCursorOnPlate() {
    PlayerController* p = Player.Get();
    if (!p) return;
    if (eng::Camera* cam = eng::Camera::Main(Ctx())) {
        const eng::Vec3 s = cam->WorldToScreenPoint(p->GetTransform().Position());
        p->cursorPos = {s.x, s.y};
    }
    if (eng::RectTransform* cursor = p->CursorImage.Get()) cursor->anchoredPosition = p->cursorPos;
    p->reset = true;
}

} // namespace Halvio
