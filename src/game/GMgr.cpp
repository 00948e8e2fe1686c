#include "src/game/GMgr.h"

#include "engine/core/Context.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCombiner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/StoreService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "sdk/Services.h"
#include "src/dialogs/DialogBackground.h"
#include "src/dialogs/DialogMgr.h"
#include "src/finish/CannonController.h"
#include "src/finish/CastlePart.h"
#include "src/finish/Dust.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishLine.h"
#include "src/finish/GrindCameraFollow.h"
#include "src/persistence/Const.h"
#include "src/persistence/PlayerShopPreviewPlatform.h"
#include "src/persistence/Storage.h"
#include "src/persistence/ThemeChanger.h"
#include "src/runner/Basket.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/FinishSpeeder.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/screens/LevelCompletedDialog.h"
#include "src/screens/LevelFailedDialog.h"
#include "src/screens/LoadingCanvas.h"
#include "src/screens/RateUsDialog.h"
#include "src/screens/ScreenLoadTransition.h"
#include "src/screens/TutorialDialog.h"
#include "src/screens/UIMgr.h"
#include "src/services/AudioManager.h"
#include "src/services/GamePool.h"
#include "src/services/VibrationMgr.h"
#include "src/util/HalvioMathUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Halvio {

using Constants::Const;

namespace {

struct GameLoadedTag {};
struct GameStateChangedTag {};

// [SECTION] Helpers
int PositiveMod(int a, int n) {
    return n > 0 ? ((a % n) + n) % n : 0;
}

eng::Rigidbody* BodyOf(const eng::Ref<Dust>& d) {
    return d ? d->rb.Get() : nullptr;
}

// The grain is carried, not simulated: no gravity pull, no contacts.
void Freeze(Dust& d) {
    if (eng::Rigidbody* rb = d.rb.Get()) rb->SetKinematic(true);
    if (eng::Collider* c = d.col.Get()) c->SetEnabled(false);
}

void SendProgression(eng::Context& ctx, sdk::ProgressionStatus status, int level) {
    if (sdk::Services* services = ctx.Find<sdk::Services>())
        services->Analytics().NewProgressionEvent(status, "world1", "stage1", std::to_string(level));
}

// "yyyy-MM-dd hh:mm:ss" with a 12-hour clock, as the installation date has always been stored.
std::string InstallationDateText(const eng::DateTime& utc) {
    int hour = utc.Hour() % 12;
    if (hour == 0) hour = 12;
    char hh[3] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), 0};
    return utc.Format("yyyy-MM-dd ") + hh + utc.Format(":mm:ss");
}

// The plate's rigid body, through the runner's PlayerController.
eng::Rigidbody* PlateBody(PlayerController& p) {
    return p.rb.Get();
}
eng::Rigidbody* BasketBody(Basket& b) {
    return b.rb.Get();
}
eng::Rigidbody* BallBody(MovableObject& m) {
    return m.Rb.Get();
}

} // namespace

// [SECTION] Events
GameEvent<>& GMgr::OnGameLoaded() {
    return ContextEvent<GameLoadedTag>(eng::Context::Current());
}
GameEvent<GameState>& GMgr::OnGameStateChanged() {
    return ContextEvent<GameStateChangedTag, GameState>(eng::Context::Current());
}

// [SECTION] Creation
void GMgr::Awake() {
    SceneSingleton::Awake();
    eng::Context& ctx = Ctx();
    TotalPlaytimeCached = static_cast<float>(Storage::TotalPlaytime.Value());
    adStartTime_ = ctx.LocalNow();
    // The start-up scenes' loading screen has done its work once the main scene is up.
    if (LoadingCanvas* loading = LoadingCanvas::Instance()) ctx.GetWorld().Destroy(loading->GetObject());

    if (Storage::USInstallationDate.Value().empty()) {
        try {
            Storage::USInstallationDate.SetValue(InstallationDateText(ctx.UtcNow()));
        } catch (const std::exception&) {
            // A date that cannot be written stays empty; the next start tries again.
        }
    }
    Storage::SkinUnlockedPlate[0] = true;

    const int n = static_cast<int>(Levels.size());
    if (n < 4)
        ctx.GetLog().Warning("GMgr: " + std::to_string(n) +
                             " level templates; the game needs at least four (it repeats from the fourth)");
    levelIndex = levelCounter = Storage::RealLevel.Value();

    layerTmpDustNoCollision_ = eng::LayerMask::NameToLayer("TMPDustNoCollision");
    layerDust_ = eng::LayerMask::NameToLayer("Dust");
    layerObjectsIgnoreCollisions_ = eng::LayerMask::NameToLayer("ObjectsIgnoreCollisions");

    ResetState();
    if (Basket* b = LeftBasket.Get()) leftBasketDefaultLocalPosition_ = b->GetTransform().LocalPosition();
    if (Basket* b = RightBasket.Get()) rightBasketDefaultLocalPosition_ = b->GetTransform().LocalPosition();
    if (ScreenLoadTransition* cover = screenLoadTransition.Get()) cover->ShowImmediately();
}

void GMgr::Start() {
    if (ThemeChanger* themes = ThemeChanger::Instance()) themes->ChangeTheme(ThemeIndex);
    LoadLevel();
}

// [SECTION] Level loop
int GMgr::NextLevelIndex(int index) const {
    const int n = static_cast<int>(Levels.size());
    const int next = index + 1;
    if (next < n) return next;
    // The first three templates teach the game and are played once; with fewer than four
    // templates there is no such part, and the list starts over.
    return n > 3 ? 3 : 0;
}

int GMgr::ThemeIndexFor(int theme) const {
    const ThemeChanger* themes = ThemeChanger::Instance();
    const int n = themes ? themes->MaterialSetCount() : 0;
    if (n <= 0) return ThemeIndex;
    const int group = theme >= 1 ? (theme - 1) / 3 : 0;
    return PositiveMod(group + 1, n);
}

void GMgr::LoadLevel() {
    if (loading_) {
        Ctx().GetLog().Warning("GMgr: a level is still loading; LoadLevel ignored");
        return;
    }
    StartRoutine(LoadLevelCR());
}

eng::Routine GMgr::LoadLevelCR() {
    loading_ = true;
    eng::Context& ctx = Ctx();
    eng::World& world = ctx.GetWorld();
    eng::Log& log = ctx.GetLog();

    ThemeIndex = ThemeIndexFor(Storage::Theme.Value());
    CollectedCoins = CollectedObjectsAll = CollectedObjectsCorrectBucketCounter = MovedObjects = 0;
    if (eng::PhysicsWorld* physics = ctx.Find<eng::PhysicsWorld>()) {
        physics->SetSolverIterations(6);
        physics->SetGravity({0, -80, 0});
    }
    dustLevelMod = PositiveMod(Storage::LevelTotal.Value() - 1, 3);
    if (dustLevelMod == 0) {
        Storage::DustStoredPhase1.SetValue(0);
        Storage::DustStoredPhase2.SetValue(0);
    }

    // The grains of the last level wait on TMPBallsParent while their bowls are replaced.
    eng::Transform* tmpParent = TMPBallsParent ? &TMPBallsParent->GetTransform() : nullptr;
    if (FinishLine* old = finishLine.Get(); old && old->bowlsWrapper) {
        old->bowlsWrapper->SetPosition(old->bowlDefaultPos);
        if (tmpParent) tmpParent->SetPosition(old->bowlsWrapper->Position());
    }
    for (auto& d : AllDust)
        if (d) {
            Freeze(*d);
            d->GetTransform().SetParent(tmpParent, true);
        }
    DetachDustMeshes();
    if (eng::Object* old = currentLevel_.Get()) world.Destroy(*old);
    if (eng::Object* old = finishLineBowlsWrapper_.Get()) world.Destroy(*old);
    finishLine.Reset();
    finishLineBowlsWrapper_.Reset();

    const int n = static_cast<int>(Levels.size());
    if (!DEBUG_ALWAYS_CANNON_PHASE && n > 0 && (levelIndex < 0 || levelIndex >= n)) {
        // A saved position past the end of a shorter list goes on in the repeating part.
        const int fixed = levelIndex < 0 ? 0 : (n > 3 ? 3 + (levelIndex - 3) % (n - 3) : levelIndex % n);
        log.Warning("GMgr: stored level " + std::to_string(levelIndex) + " is past the " + std::to_string(n) +
                    " level templates; playing template " + std::to_string(fixed));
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
    const eng::TemplateRef* level = DEBUG_ALWAYS_CANNON_PHASE ? &testLevelTemplate
                                    : n > 0                   ? &Levels[static_cast<size_t>(levelIndex)]
                                                              : nullptr;
    eng::TemplatePtr tmpl = level ? level->Get() : nullptr;
    AllObjects.clear();
    if (!tmpl) {
        log.Error("GMgr: no level template to load (" +
                  std::string(level ? level->Path() : "the level list is empty") + ")");
    } else {
        eng::Object& copy = tmpl->Instantiate(world, LevelParent.Get());
        currentLevel_ = copy.SelfRef();
        for (MovableObject* m : copy.GetComponentsInChildren<MovableObject>())
            AllObjects.emplace_back(m);
    }

    if (ThemeChanger* themes = ThemeChanger::Instance()) themes->ChangeTheme(ThemeIndex);
    OnGameLoaded().Raise();
    OnGameStateChanged().Raise(GameState::RUNNER);
    if (PlayerController* p = Player.Get()) p->LevelNearlyFinished = false;

    FinishLine* finish = currentLevel_ ? currentLevel_->GetComponentInChildren<FinishLine>() : nullptr;
    finishLine = eng::Ref<FinishLine>(finish);
    eng::Transform* bowls = finish ? finish->bowlsWrapper.Get() : nullptr;
    if (!finish && tmpl) log.Error("GMgr: level " + tmpl->Path() + " has no FinishLine");
    if (finish) finish->Initialize();
    if (bowls) {
        bowls->SetParent(nullptr, true);
        finishLineBowlsWrapper_ = bowls->GetObject().SelfRef();
        finish->bowlDefaultPos = bowls->Position();
        if (tmpParent) tmpParent->SetPosition(bowls->Position());
        for (auto& d : AllDust)
            if (d) d->GetTransform().SetParent(bowls, true);
    }

    eng::MeshRenderer* meshes[4] = {dustMeshCombinedLeft1.Get(), dustMeshCombinedRight1.Get(),
                                    dustMeshCombinedLeft2.Get(), dustMeshCombinedRight2.Get()};
    if (dustLevelMod == 0) {
        for (eng::MeshRenderer* m : meshes) {
            if (!m) continue;
            if (eng::BoxCollider* box = m->GetComponent<eng::BoxCollider>()) world.Destroy(*box);
            m->SetMesh(nullptr);
        }
    } else {
        if (firstLevelLoad_) {
            // The stored grains are made again and left to settle in the bowls, quickly.
            ctx.GetTime().SetTimeScale(5.0f);
            PreSpawnDust();
            co_await eng::Seconds(1.5f);
            ctx.GetTime().SetTimeScale(1.0f);
        }
        if (!AllDust.empty() && bowls) {
            if (dustLevelMod == 1)
                MergeCarriedDust(dustMeshCombinedLeft1.Get(), dustMeshCombinedRight1.Get());
            else
                MergeCarriedDust(dustMeshCombinedLeft2.Get(), dustMeshCombinedRight2.Get());
        }
    }

    if (bowls) {
        for (eng::MeshRenderer* m : meshes) {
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
    ReturnAllDust();

    if (GrindCameraFollow* g = grindCameraFollow.Get()) g->SetEnabled(false);
    if (CameraFollow* c = cameraFollow.Get()) c->SetEnabled(true);
    if (eng::Camera* cam = eng::Camera::Main(ctx))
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
    if (finish && !DEBUG_ALWAYS_CANNON_PHASE && dustLevelMod != 2)
        if (eng::Object* castle = finish->castle.Get()) castle->SetActive(false);

    StartRoutine(HideCoverCR());
    if (!Storage::TutorialDone.Value()) {
        eng::tween::Sequence()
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

void GMgr::DetachDustMeshes() {
    for (eng::MeshRenderer* m : {dustMeshCombinedLeft1.Get(), dustMeshCombinedRight1.Get(),
                                 dustMeshCombinedLeft2.Get(), dustMeshCombinedRight2.Get()})
        if (m) m->GetTransform().SetParent(nullptr, true);
}

void GMgr::MergeCarriedDust(eng::MeshRenderer* leftTarget, eng::MeshRenderer* rightTarget) {
    FinishLine* finish = finishLine.Get();
    eng::Transform* bowls = finish ? finish->bowlsWrapper.Get() : nullptr;
    if (!bowls) return;
    std::vector<eng::MeshRenderer*> left, right;
    for (auto& d : AllDust) {
        if (!d) continue;
        Freeze(*d);
        d->GetTransform().SetParent(bowls, true);
        if (eng::MeshRenderer* m = d->meshFilter.Get()) (d->LeftMaterial ? left : right).push_back(m);
    }
    bowls->SetPosition({0, 0, 0});
    for (eng::MeshRenderer* target : {leftTarget, rightTarget})
        if (target) target->GetTransform().SetPosition({0, 0, 0});
    for (auto [grains, target] : {std::pair{&left, leftTarget}, std::pair{&right, rightTarget}}) {
        if (!target || grains->empty()) continue;
        CombineMeshes(*grains, *target, true);
        eng::BoxCollider* box = target->GetComponent<eng::BoxCollider>();
        if (!box) box = &target->GetObject().AddComponent<eng::BoxCollider>();
        eng::MeshCombiner::FitBoxCollider(*box, *target->GetMesh());
        eng::Vec3 size = box->Size();
        size.y *= 0.8f;
        box->SetSize(size);
    }
}

void GMgr::CombineMeshes(const std::vector<eng::MeshRenderer*>& meshFilters, eng::MeshRenderer& target,
                         bool submesh) {
    std::vector<eng::CombineInstance> entries;
    entries.reserve(meshFilters.size());
    for (eng::MeshRenderer* filter : meshFilters) {
        if (!filter || !filter->GetMesh()) continue;
        eng::Transform& t = filter->GetTransform();
        const eng::Mat4 parentWorldToLocal = t.Parent() ? t.Parent()->WorldToLocalMatrix() : eng::Mat4{};
        entries.push_back(
            eng::CombineInstance{filter->GetMesh().get(), parentWorldToLocal * t.LocalToWorldMatrix(), -1});
    }
    auto mesh = std::make_shared<eng::Mesh>(eng::MeshCombiner::Combine(entries, submesh));
    mesh->name = target.GetObject().Name();
    eng::MeshCombiner::Optimize(*mesh);
    mesh->MarkChanged();
    target.SetMesh(std::move(mesh));
}

void GMgr::ReturnAllDust() {
    GamePool* pool = GamePool::Instance();
    for (auto& d : AllDust) {
        if (!d) continue;
        d->GetTransform().SetParent(nullptr, true);
        if (pool) pool->Despawn(d->GetObject());
    }
    AllDust.clear();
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

void GMgr::ResetState() {
    if (eng::Object* mover = grinderStateCameraMover.Get()) {
        eng::Transform& t = mover->GetTransform();
        eng::tween::Kill(&t);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(eng::Quat::Identity());
    }
    if (eng::Light* light = sceneLight.Get()) {
        eng::tween::Kill(&light->GetTransform());
        light->GetTransform().SetRotation(eng::Quat::Euler(LIGHT_ROTATION_SORTING_PHASE));
    }
    FinishSpeeder::SetCanOccur(Ctx(), false);
    GodMode = false;
    Lives = kLivesPerLevel;
    grindStarted_ = false;
    if (PlayerController* p = Player.Get()) {
        p->GetTransform().SetPosition(kPlateStart);
        if (eng::Rigidbody* rb = PlateBody(*p)) rb->SetVelocity({});
        p->GetTransform().SetLocalScale(kPlateScale);
        p->PlayerRealPosition = {0, 0, 0};
        p->forwardSpeed = kStartSpeed;
    }
    for (Basket* b : {LeftBasket.Get(), RightBasket.Get()})
        if (b) {
            eng::Vec3 pos = b->GetTransform().Position();
            pos.z = kBasketStartZ;
            b->GetTransform().SetPosition(pos);
        }
    LeftBalls.clear();
    RightBalls.clear();
    IncorrectBalls.clear();
    if (CameraFollow* c = cameraFollow.Get()) {
        c->LerpImmediately();
        c->SetEnabled(true);
    }
    PlaceCursorOnPlate();
    Fail = false;
    Finished = false;
}

void GMgr::OnStart() {
    if (PlayerController* p = Player.Get()) {
        p->enableMovement = true;
        p->forwardSpeed = kStartSpeed;
    }
}

void GMgr::OnFail() {
    // A finished runner phase cannot be lost, and a lost one is lost once: a second dialog would
    // reload the level twice.
    if (GodMode || Finished || Fail) return;
    Fail = true;
    if (PlayerController* p = Player.Get()) {
        p->enableMovement = false;
        if (eng::Rigidbody* rb = PlateBody(*p)) rb->SetVelocity({});
    }
    DialogMgr::Show<LevelFailedDialog>();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(FxType::FAIL, FxPlayMode::FRAME, 1, 1);
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    SendProgression(Ctx(), sdk::ProgressionStatus::Fail, Storage::LevelTotal.Value());
}

void GMgr::FinishGameWin(float delay) {
    StartRoutine(FinishGameWinCR(delay));
}

eng::Routine GMgr::FinishGameWinCR(float delay) {
    // The stored progress moves on before the delay: a run that ends now resumes at the next level.
    Storage::LevelTotal.Increase(1);
    levelIndex = NextLevelIndex(levelIndex);
    Storage::Theme.Increase(1);
    ThemeIndex = ThemeIndexFor(Storage::Theme.Value());
    ++levelCounter;
    Storage::RealLevel.SetValue(levelIndex);

    co_await eng::Seconds(delay);
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    eng::tween::Sequence()
        .InsertCallback(1.0f,
                        [] {
                            if (AudioManager* audio = AudioManager::Instance())
                                audio->Play(FxType::WIN, FxPlayMode::FRAME, 0.8f, 1);
                            if (LevelCompletedDialog* d = DialogMgr::CreateAndWait<LevelCompletedDialog>()) {
                                d->Initialize();
                                d->Show();
                            }
                            VibrationMgr::Vibrate(VibrationType::LightImpact);
                        })
        .SetLink(SelfRef());
    SendProgression(Ctx(), sdk::ProgressionStatus::Complete, Storage::LevelTotal.Value());
}

// [SECTION] Runner finish and grinder
void GMgr::FinishRunnerPhase() {
    if (Finished) return;
    if (PlayerController* p = Player.Get()) {
        p->enableMovement = false;
        if (eng::Rigidbody* rb = PlateBody(*p)) rb->SetVelocity({});
    }
    Finished = true;
    StartRoutine(FinishRunnerPhaseAnimation());
}

eng::Routine GMgr::FinishRunnerPhaseAnimation() {
    eng::Context& ctx = Ctx();
    if (eng::PhysicsWorld* physics = ctx.Find<eng::PhysicsWorld>()) physics->SetSolverIterations(1);
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->phase1Panel) ui->phase1Panel->GetObject().SetActive(false);
    FinishLine* finish = finishLine.Get();
    if (CameraFollow* c = cameraFollow.Get()) c->SetEnabled(false);
    if (GrindCameraFollow* g = grindCameraFollow.Get()) {
        g->SetEnabled(true);
        g->smoothSpeed = 0.02f;
        g->Target = finish && finish->cameraTargetGrind
                        ? eng::TransformRef(&finish->cameraTargetGrind->GetTransform())
                        : eng::TransformRef();
    }
    if (eng::Object* mover = grinderStateCameraMover.Get()) {
        eng::tween::LocalRotate(mover->GetTransform(), eng::Vec3{-5, -20, 0}, 1.0f)
            .SetEase(eng::Ease::InOutSine)
            .SetUpdate(true);
        eng::tween::LocalMove(mover->GetTransform(), {10, -5.5f, -4}, 1.0f)
            .SetEase(eng::Ease::InOutSine)
            .SetUpdate(true);
    }
    if (eng::Camera* cam = eng::Camera::Main(ctx)) eng::tween::Kill(&cam->GetTransform());
    for (auto& ball : IncorrectBalls)
        if (ball) ball->GetObject().SetActive(false);

    const float targetZ = finish && finish->basketsTargetTransform
                              ? finish->basketsTargetTransform->GetTransform().Position().z
                              : 0.0f;
    eng::Rigidbody* rightBody = RightBasket ? BasketBody(*RightBasket) : nullptr;
    const float dz = targetZ - (rightBody ? rightBody->Position().z : 0.0f);
    for (auto [balls, dx] : {std::pair{&LeftBalls, -0.8f}, std::pair{&RightBalls, 0.8f}})
        for (auto& ball : *balls) {
            eng::Rigidbody* rb = ball ? BallBody(*ball) : nullptr;
            if (!rb) continue;
            rb->SetKinematic(true);
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
            const eng::Vec3 p = rb->Position();
            eng::tween::Move(rb->GetTransform(), {p.x + dx, p.y, p.z + dz}, 1.5f);
        }
    for (auto [basket, dx] : {std::pair{LeftBasket.Get(), -0.8f}, std::pair{RightBasket.Get(), 0.8f}}) {
        eng::Rigidbody* rb = basket ? BasketBody(*basket) : nullptr;
        if (!rb) continue;
        const eng::Vec3 p = rb->Position();
        eng::tween::Move(rb->GetTransform(), {p.x + dx, p.y, targetZ}, 1.5f).SetUpdate(true);
    }

    co_await Const::WFS::POINT_EIGHT_SECOND;
    if (ui) {
        if (eng::CanvasGroup* panel = ui->grindPanel.Get()) {
            panel->GetObject().SetActive(true);
            eng::tween::Kill(panel);
            panel->alpha = 0.0f;
            eng::tween::Fade(*panel, 1.0f, 0.3f);
        }
        if (eng::Object* button = ui->grindButton.Get()) button->SetActive(true);
    }
}

void GMgr::GrindClicked() {
    // One grinding per level: a second press (or a stray binding) must not pay the level twice.
    if (grindStarted_ || !Finished) return;
    grindStarted_ = true;
    if (UIMgr* ui = UIMgr::Instance())
        if (eng::Object* button = ui->grindButton.Get()) button->SetActive(false);
    StartRoutine(VibrateTowerCubes(1.0f));

    const int L = static_cast<int>(LeftBalls.size());
    const int R = static_cast<int>(RightBalls.size());
    grinderDustCounter_ = 0;
    sandCount_ = L + R;
    eng::Ref<GMgr> self(this);
    eng::tween::Sequence()
        .InsertCallback(1.3f,
                        [self] {
                            GMgr* gm = self.Get();
                            if (!gm) return;
                            if (AudioManager* audio = AudioManager::Instance())
                                audio->Play(FxType::GRINDER, FxPlayMode::FRAME, 1, 1);
                            gm->StartRoutine(
                                VibrationMgr::VibrateContinously(VibrationType::LightImpact, 10, 0.2f, 0));
                            if (FinishLine* f = gm->finishLine.Get()) f->AnimateProgress();
                        })
        .SetLink(SelfRef());

    if (Storage::LevelTotal.Value() < 4)
        sandCount_ *= 3;
    else
        sandCount_ = static_cast<int>(static_cast<float>(sandCount_) * 0.9f);

    for (int i = 0; i < L; ++i)
        StartRoutine(MoveCubeToGrinder(2.5f / static_cast<float>(L) * static_cast<float>(i),
                                       LeftBalls[static_cast<size_t>(i)], true));
    for (int i = 0; i < R; ++i)
        StartRoutine(MoveCubeToGrinder(2.5f / static_cast<float>(R) * static_cast<float>(i),
                                       RightBalls[static_cast<size_t>(i)], false));
    for (int i = 0; i < sandCount_; ++i) {
        ++grinderDustCounter_;
        StartRoutine(SpawnDust(grinderDustCounter_ < sandCount_ / 2,
                               2.5f / static_cast<float>(sandCount_) * static_cast<float>(i) + 1.5f, false));
    }

    if (dustLevelMod == 0) Storage::DustStoredPhase1.SetValue(sandCount_);
    if (dustLevelMod == 1) Storage::DustStoredPhase2.SetValue(sandCount_);
    StartRoutine(DisableGrinderColliders(3.5f));
    if (!DEBUG_ALWAYS_CANNON_PHASE && dustLevelMod != 2) {
        FinishGameWin(4.0f);
    } else {
        StartRoutine(ParentAllDust(4.9f));
        StartRoutine(PrepareCannonPhase(5.3f));
    }
}

eng::Routine GMgr::MoveCubeToGrinder(float delay, eng::Ref<MovableObject> ball, bool leftPos) {
    co_await eng::Seconds(delay);
    eng::Rigidbody* rb = ball ? BallBody(*ball) : nullptr;
    if (!rb) co_return;
    if (layerObjectsIgnoreCollisions_ >= 0) rb->GetObject().SetLayer(layerObjectsIgnoreCollisions_);
    eng::Random& random = Ctx().GetRandom();
    const float tx = random.Range(-2.0f, 2.0f);
    const float z = rb->Position().z;
    const float r = random.Range(2.0f, 5.0f);

    // A quadratic curve from where the ball is, over the control point, to the grinder's mouth.
    eng::Ref<eng::Rigidbody> body(rb);
    const eng::Vec3 from = rb->Position();
    const eng::Vec3 control{leftPos ? from.x + r : from.x - r, 4.0f, z};
    const eng::Vec3 to{tx, 3.5f, z};
    const float duration = 0.5f;
    for (float elapsed = 0.0f;;) {
        elapsed += Ctx().GetTime().DeltaTime();
        const float u = Const::Curves().linear.Evaluate(std::min(elapsed / duration, 1.0f));
        const float a = 1.0f - u;
        if (!body) co_return;
        body->GetTransform().SetPosition(from * (a * a) + control * (2.0f * a * u) + to * (u * u));
        if (elapsed >= duration) break;
        co_await eng::NextFrame{};
    }
    if (!body) co_return;
    body->SetKinematic(false);
    co_await Const::WFS::SECONDS_2;
    if (body) body->GetObject().SetActive(false);
}

void GMgr::OnGrinderObjectGrinded(eng::Object& obj) {
    obj.SetActive(false);
}

eng::Routine GMgr::SpawnDust(bool leftMat, float delay, bool prespawn) {
    co_await eng::Seconds(delay);
    GamePool* pool = GamePool::Instance();
    eng::Object* grain = pool ? pool->Spawn(Dust::kTemplateName) : nullptr;
    Dust* dust = grain ? grain->GetComponent<Dust>() : nullptr;
    if (!dust) co_return;
    if (eng::Collider* c = dust->col.Get()) c->SetEnabled(true);
    grain->GetTransform().SetLocalScale({1, 1, 1});
    if (eng::Rigidbody* rb = dust->rb.Get()) {
        rb->SetKinematic(false);
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
        rb->SetUseGravity(true);
        rb->SetDetectionMode(prespawn ? eng::CollisionDetectionMode::ContinuousSpeculative
                                      : eng::CollisionDetectionMode::Discrete);
    }
    if (!prespawn && layerTmpDustNoCollision_ >= 0) grain->SetLayer(layerTmpDustNoCollision_);
    if (eng::MeshRenderer* r = dust->meshRenderer.Get())
        r->SetSharedMaterial(leftMat ? materialLeft : materialRight);
    eng::Random& random = Ctx().GetRandom();
    if (eng::Rigidbody* rb = dust->rb.Get())
        rb->AddForce({random.Range(-12.0f, 12.0f), random.Range(-12.0f, 6.0f), random.Range(-16.0f, -8.0f)},
                     eng::ForceMode::Impulse);
    if (FinishLine* f = finishLine.Get()) {
        const eng::Ref<eng::Object>& point = prespawn ? f->dustSpawnPointPrespawn : f->dustSpawnPoint;
        if (point) grain->GetTransform().SetPosition(point->GetTransform().Position());
    }
    dust->LeftMaterial = leftMat;
    AllDust.emplace_back(dust);
    if (!prespawn) StartRoutine(ChangeDustLayer(eng::Ref<Dust>(dust)));
}

eng::Routine GMgr::ChangeDustLayer(eng::Ref<Dust> dust) {
    co_await Const::WFS::POINT_TWO_SECOND;
    if (dust && layerDust_ >= 0) dust->GetObject().SetLayer(layerDust_);
}

void GMgr::PreSpawnDust() {
    const int t = Storage::DustStoredPhase1.Value() + Storage::DustStoredPhase2.Value();
    const float total = static_cast<float>(t);
    for (int i = 0; i < t; ++i) {
        const float f = static_cast<float>(i);
        bool left = false;
        if (dustLevelMod == 1)
            left = f < 0.5f * total;
        else if (dustLevelMod == 2)
            left = f < 0.25f * total || (0.5f * total < f && f < 0.75f * total);
        StartRoutine(SpawnDust(left, 0.3f / total * f, true));
    }
    StartRoutine(ChangePreSpawnedDustToKinematic());
}

eng::Routine GMgr::ChangePreSpawnedDustToKinematic() {
    co_await eng::Seconds(3.0f);
    for (auto& d : AllDust)
        if (eng::Rigidbody* rb = BodyOf(d)) {
            rb->SetKinematic(true);
            rb->SetUseGravity(false);
        }
}

eng::Routine GMgr::DisableGrinderColliders(float delay) {
    co_await eng::Seconds(delay);
    if (FinishLine* f = finishLine.Get())
        for (auto& c : f->grinderCollidersToDisable)
            if (c) c->SetEnabled(false);
}

eng::Routine GMgr::VibrateTowerCubes(float initialDelay) {
    co_await eng::Seconds(initialDelay);
    for (int i = 0; i < 10; ++i) {
        TowerCubeDropVibrate();
        co_await eng::Seconds(0.25f);
    }
}

eng::Routine GMgr::ParentAllDust(float delay) {
    co_await eng::Seconds(delay);
    FinishLine* f = finishLine.Get();
    eng::Transform* bowls = f ? f->bowlsWrapper.Get() : nullptr;
    for (auto& d : AllDust)
        if (d) {
            Freeze(*d);
            d->GetTransform().SetParent(bowls, true);
        }
}

// [SECTION] Cannon phase
eng::Routine GMgr::PrepareCannonPhase(float delay) {
    const eng::Ref<FinishLine> startedFor = finishLine;
    co_await eng::Seconds(delay);
    // The level it was started for was replaced during the wait: the cannon belongs to that one.
    if (finishLine.Get() != startedFor.Get() || !Finished) co_return;
    OnGameStateChanged().Raise(GameState::CANNON);
    FinishLine* f = finishLine.Get();
    eng::Transform* bowls = f ? f->bowlsWrapper.Get() : nullptr;
    if (CameraFollow* c = cameraFollow.Get()) c->SetEnabled(false);
    if (GrindCameraFollow* g = grindCameraFollow.Get()) {
        g->SetEnabled(true);
        g->smoothSpeed = 0.02f;
        g->Target = eng::TransformRef(bowls);
    }
    if (bowls) {
        for (eng::MeshRenderer* m : {dustMeshCombinedLeft1.Get(), dustMeshCombinedRight1.Get(),
                                     dustMeshCombinedLeft2.Get(), dustMeshCombinedRight2.Get()})
            if (m) m->GetTransform().SetParent(bowls, true);
        eng::SequenceHandle seq = eng::tween::Sequence();
        if (f->bowlsMiddlePos)
            seq.Insert(
                0.0f,
                eng::tween::Move(*bowls, f->bowlsMiddlePos->Position(), 0.5f).SetEase(eng::Ease::OutSine));
        if (f->bowlsMiddlePos2)
            seq.Insert(
                0.5f,
                eng::tween::Move(*bowls, f->bowlsMiddlePos2->Position(), 1.0f).SetEase(eng::Ease::OutSine));
        if (f->bowlsTargetPos)
            seq.Insert(
                1.5f,
                eng::tween::Move(*bowls, f->bowlsTargetPos->Position(), 0.5f).SetEase(eng::Ease::InOutSine));
        eng::Ref<FinishLine> finish(f);
        eng::Ref<GrindCameraFollow> camera = grindCameraFollow;
        seq.InsertCallback(2.0f,
                           [finish, camera] {
                               if (finish && camera && finish->builderCameraFollowTarget)
                                   camera->Target =
                                       eng::TransformRef(&finish->builderCameraFollowTarget->GetTransform());
                           })
            .InsertCallback(2.3f,
                            [] {
                                if (UIMgr* ui = UIMgr::Instance()) ui->ShowCannonDragToShootPanel();
                            })
            .SetLink(bowls->GetObject().SelfRef());
    }
    if (eng::Object* mover = grinderStateCameraMover.Get()) {
        eng::tween::LocalRotate(mover->GetTransform(), eng::Vec3{-35, 0, 0}, 1.0f);
        eng::tween::LocalMove(mover->GetTransform(), {0, 0, 0}, 1.0f);
    }
    if (CannonController* cannon = cannonController.Get()) {
        cannon->GetObject().SetActive(true);
        cannon->ResetPosition();
        cannon->InitializeBullets(Storage::DustStoredPhase1.Value() + Storage::DustStoredPhase2.Value() +
                                  static_cast<int>(AllDust.size()));
    }
}

void GMgr::StartBullets() {
    // The salvo runs on the cannon, so it stops with it; a second start while it runs would fire the
    // bullets twice.
    CannonController* cannon = cannonController.Get();
    if (cannon && !cannon->ShootingEnabled) cannon->StartRoutine(cannon->StartBullets());
}

void GMgr::OnCastlePartCollected(CastlePart& /*part*/) {
    FinishLine* f = finishLine.Get();
    if (!f || f->DiamondRevealed) return;
    ++f->CastlePartsCollected;
    if (f->CastlePartsCollected >= f->CastlePartsRequired - 3) {
        f->DiamondRevealed = true;
        f->CastlePartsCollected = f->CastlePartsRequired;
        f->RevealDiamond();
        if (UIMgr* ui = UIMgr::Instance()) ui->HideCastleProgress();
    }
    if (UIMgr* ui = UIMgr::Instance()) ui->RefreshPhaseCannonProgress();
}

void GMgr::OnCannonBulletsFinished() {
    FinishLine* f = finishLine.Get();
    const int shots = f && f->diamond ? f->diamond->AccumulatedShots : 0;
    if (shots > 3 && f) f->BreakDiamond();
    CollectedCoins += GenerateDiamondCountFromFinish(shots);
    FinishGameWin(2.5f);
}

int GMgr::GenerateDiamondCountFromFinish(int s) {
    if (s < 8) return s < 2 ? 1 : s;
    const float x = std::pow(static_cast<float>(s), 1.4f);
    int c = static_cast<int>(x) - 10;
    c = std::min(c, 9999999);
    return c < 2 ? 1 : c;
}

// [SECTION] Effects
bool GMgr::Throttle(float& nextTime, float interval) {
    const float now = Ctx().GetTime().TimeF();
    if (now <= nextTime) return false;
    nextTime = now + interval;
    return true;
}

void GMgr::DiamondHitSound() {
    if (!Throttle(nextDiamondHitSound_, 0.1f)) return;
    AudioManager* audio = AudioManager::Instance();
    eng::AudioSource* source = audio ? audio->diamondHitAudioSource.Get() : nullptr;
    if (!source) return;
    const FinishLine* f = finishLine.Get();
    const int shots = f && f->diamond ? f->diamond->AccumulatedShots : 0;
    source->pitch = HalvioMathUtils::Map(static_cast<float>(shots), 0, 100, 1, 2);
    source->Play();
}

void GMgr::CastleHitSound() {
    if (!Throttle(nextCastleHitSound_, 0.1f)) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::CASTLE_HIT, FxPlayMode::FRAME, 1, 1);
}

void GMgr::CannonShotSound() {
    if (!Throttle(nextCannonShotSound_, 0.1f)) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::CANNON_SHOT, FxPlayMode::FRAME, 1, 1);
}

void GMgr::MovableObjectVibrate() {
    if (Throttle(nextMoveableObjectVibration_, 0.1f)) VibrationMgr::VibrateTransient(0.45f, 0.45f);
}

void GMgr::TowerCubeDropVibrate() {
    if (Throttle(nextTowerCubeDropVibration_, 0.2f)) VibrationMgr::VibrateTransient(0.15f, 0.15f);
}

// [SECTION] Playtime and rate-us timing
void GMgr::SaveTotalPlaytime() {
    Storage::TotalPlaytime.SetValue(static_cast<int>(TotalPlaytimeCached));
}

void GMgr::CheckRateUsFromTrigger() {
    eng::Log& log = Ctx().GetLog();
    log.Info("Checking rateus from trigger");
    if (Storage::RateUsCompleted.Value()) {
        log.Info("Rate us already completed");
        return;
    }
    const int p = static_cast<int>(TotalPlaytimeCached);
    const int next = Storage::NextPlaytimeRateUs.Value();
    const std::string counts = std::to_string(p) + "/" + std::to_string(next);
    if (TotalPlaytimeCached > static_cast<float>(next)) {
        log.Info("Playtime Higher (Showing): " + counts);
        Storage::NextPlaytimeRateUs.SetValue(next + RATE_US_SUBSEQUENT_INTERVAL);
        ShowRateUsWithDelay();
    } else {
        log.Info("Playtime not high enough: " + counts);
    }
}

void GMgr::ShowRateUsWithDelay() {
    eng::tween::DelayedCall(
        1.0f, [] { DialogMgr::Show<RateUsDialog>(); }, true)
        .SetLink(SelfRef());
}

void GMgr::OnFullScreenAdShown() {
    adStartTime_ = Ctx().LocalNow();
    Ctx().GetLog().Info("Logging ad start time: " + adStartTime_.Format("yyyy-MM-dd HH:mm:ss"));
}

void GMgr::OnFullScreenAdHidden() {
    const eng::DateTime now = Ctx().LocalNow();
    const double seconds = now.SecondsSince(adStartTime_);
    eng::Log& log = Ctx().GetLog();
    log.Info("Logging ad end time: " + now.Format("yyyy-MM-dd HH:mm:ss"));
    log.Info("Ad lasted seconds: " + std::to_string(seconds));
    if (seconds > 0) {
        TotalPlaytimeCached += static_cast<float>(seconds);
        SaveTotalPlaytime();
    }
}

bool GMgr::HasInternetConnection() const {
    const eng::PlatformInfo* platform = Ctx().Find<eng::PlatformInfo>();
    return !platform || platform->IsNetworkReachable();
}

// [SECTION] Per frame
void GMgr::Update() {
    eng::Time& time = Ctx().GetTime();
    TotalPlaytimeCached += time.DeltaTime();
    if (time.GameTime() > nextPlaytimeSave_) {
        nextPlaytimeSave_ = time.TimeF() + 1.0f;
        SaveTotalPlaytime();
    }
    DeveloperKeys();
}

void GMgr::DeveloperKeys() {
    const eng::Input* input = Ctx().Find<eng::Input>();
    if (!input) return;
    eng::Time& time = Ctx().GetTime();
    if (input->GetKeyDown(eng::Key::T))
        time.SetTimeScale(std::fabs(time.TimeScale() - 1.0f) < 0.01f ? 15.0f : 1.0f);
    if (input->GetKeyDown(eng::Key::J)) {
        if (ThemeChanger* themes = ThemeChanger::Instance(); themes && themes->MaterialSetCount() > 0)
            themes->ChangeTheme(PositiveMod(themeDebugIndex_, themes->MaterialSetCount()));
        ++themeDebugIndex_;
    }
    if (input->GetKeyDown(eng::Key::Q)) FinishRunnerPhase();
    if (input->GetKeyDown(eng::Key::F))
        if (LevelCompletedDialog* d = DialogMgr::CreateAndWait<LevelCompletedDialog>()) {
            d->Initialize();
            d->Show();
        }
    if (input->GetKeyDown(eng::Key::D)) {
        if (PlayerController* p = Player.Get()) {
            p->enableMovement = false;
            if (eng::Rigidbody* rb = PlateBody(*p)) rb->SetVelocity({});
        }
        Finished = true;
        StartRoutine(PrepareCannonPhase(0));
    }
    if (input->GetKey(eng::Key::Y) && !AllDust.empty()) {
        eng::Ref<Dust> last = AllDust.back();
        AllDust.pop_back();
        if (last) {
            last->GetTransform().SetParent(nullptr, true);
            if (GamePool* pool = GamePool::Instance()) pool->Despawn(last->GetObject());
        }
    }
}

} // namespace Halvio
