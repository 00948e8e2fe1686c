// The game manager: one per main scene, it runs the level loop. It builds the level recorded in the
// store under LevelParent, applies the theme, carries the dust of earlier levels into the new
// level as four merged meshes, starts and resets the runner phase, ends it at the finish line,
// runs the grinder and (every third level) the cannon phase, records a failure or a win, advances
// the stored counters and tells the rest of the game through two events.
//
// Level numbers: Storage.LevelTotal counts levels from 1 and never wraps (stage number, analytics,
// dust cycle, castle); Storage.RealLevel is the position in Levels to load, wrapping to 3 after
// the last template; levelIndex is its copy in memory.
//
// The three-level dust cycle, dustLevelMod = (LevelTotal - 1) mod 3:
//   0  stored dust counts cleared, merged meshes emptied, castle hidden; grinding stores phase 1
//   1  the previous level's grains merged into dustMeshCombined*1; grinding stores phase 2
//   2  the previous level's grains merged into dustMeshCombined*2; the castle is shown and the
//      cannon fires everything stored over the cycle plus this level's grains
//
// Developer keys of a hardware keyboard, read each frame: T time scale 15 / 1, J next theme, Q end
// the runner phase, F the level-completed dialog, D skip to the cannon, Y (held) return carried
// grains to the pool one per frame.
//
// Sections, and the source that holds each:
//   [Events], creation, per frame and developer keys      GMgr.cpp
//   [Scene] [Level state]                                   (data only)
//   [Level loop]: the load routine and the carried dust     GMgrLevelLoad.cpp
//                 reset, start, failure and the win         GMgrLevelLoop.cpp
//   [Runner finish and grinder]                             GMgrFinish.cpp
//   [Cannon phase]                                          GMgrCannon.cpp
//   [Effects]                                               GMgrEffects.cpp
//   [Saving progress]                                       GMgrSave.cpp
//   [Playtime and rate-us timing]                           GMgrPlaytime.cpp
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Material.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/TransformRef.h"
#include "src/game/GameEvent.h"
#include "src/game/GameState.h"
#include "src/persistence/SceneSingleton.h"

#include <array>
#include <vector>

namespace eng {
class Light;
class MeshRenderer;
class Rigidbody;
} // namespace eng

namespace Halvio {

class Basket;
class CameraFollow;
class CannonController;
class CastlePart;
class Dust;
class FinishLine;
class GrindCameraFollow;
class MovableObject;
class PlayerController;
class ScreenLoadTransition;

class GMgr : public SceneSingleton<GMgr> {
  public:
    // [SECTION] Events: listeners add themselves on creation (GameEvent replaces a repeated add).
    // Once per level load, after the level copy exists and the theme is applied.
    static GameEvent<>& OnGameLoaded();
    // RUNNER right after OnGameLoaded; CANNON when the cannon phase begins.
    static GameEvent<GameState>& OnGameStateChanged();

    static constexpr eng::Vec3 LIGHT_ROTATION_SORTING_PHASE{56, 39, 143}; // Euler degrees
    static constexpr int RATE_US_SUBSEQUENT_INTERVAL = 900;               // seconds of playtime
    static constexpr int kLivesPerLevel = 5;
    static constexpr float kBasketStartZ = 27.0f; // the plate's own start is PlayerController's
    // Shown when the castle gives up its diamond.
    static constexpr const char* kDiamondWonText = "Diamond!";

    // [SECTION] Scene (set in the scene; the code reads them)
    std::vector<eng::TemplateRef> Levels; // in playing order, at least four
    int levelIndex = 0;
    int levelCounter = 0;
    eng::TransformRef LevelParent;
    int ThemeIndex = 1; // the value used before the first load
    eng::Ref<PlayerController> Player;
    eng::Ref<CannonController> cannonController;
    std::vector<eng::Ref<MovableObject>> LeftBalls;
    std::vector<eng::Ref<MovableObject>> RightBalls;
    std::vector<eng::Ref<MovableObject>> IncorrectBalls;
    eng::Ref<Basket> LeftBasket;
    eng::Ref<Basket> RightBasket;

    // [SECTION] Level state, changed by the track objects
    bool Fail = false;
    bool Finished = false;
    bool GodMode = false;
    int Lives = kLivesPerLevel;

    eng::Ref<eng::Light> sceneLight;
    eng::Ref<eng::Object> grinderStateCameraMover;
    eng::Ref<CameraFollow> cameraFollow;
    std::vector<eng::Ref<MovableObject>> AllObjects; // every active movable object of the level copy
    int CollectedCoins = 0;
    int CollectedObjectsAll = 0;
    int CollectedObjectsCorrectBucketCounter = 0;
    int MovedObjects = 0;
    eng::Vec3 cameraDefaultRotation{}; // Euler degrees of the main camera's local rotation
    eng::Ref<GrindCameraFollow> grindCameraFollow;
    eng::Ref<FinishLine> finishLine;
    eng::MaterialPtr materialLeft;
    eng::MaterialPtr materialRight;
    int dustLevelMod = 0;
    std::vector<eng::Ref<Dust>> AllDust;
    std::vector<eng::TemplateRef> castlesTemplates;
    eng::Ref<ScreenLoadTransition> screenLoadTransition;
    bool DEBUG_ALWAYS_CANNON_PHASE = false;
    eng::TemplateRef testLevelTemplate;
    eng::Ref<eng::MeshRenderer> dustMeshCombinedLeft1;
    eng::Ref<eng::MeshRenderer> dustMeshCombinedRight1;
    eng::Ref<eng::MeshRenderer> dustMeshCombinedLeft2;
    eng::Ref<eng::MeshRenderer> dustMeshCombinedRight2;
    eng::Ref<eng::Object> TMPBallsParent;

    // [SECTION] Level loop
    // Starts the level-load routine (ignored, with a warning, while a load is still running).
    void LoadLevel();
    // Plate, baskets, cameras and flags back to the start of a level.
    void ResetState();
    // Lets the plate run (the HUD's start area).
    void OnStart();
    // The level is lost (a miss with no life left); nothing while GodMode.
    void OnFail();
    // Starts the win routine: the stored counters move on at once, the dialog follows.
    void FinishGameWin(float delay);
    eng::Object* CurrentLevel() const { return currentLevel_.Get(); }
    bool IsLoading() const { return loading_; }
    // The position in Levels that follows `index` (wrapping to 3 after the last).
    int NextLevelIndex(int index) const;
    // ((theme - 1) / 3 + 1) mod the number of material sets; ThemeIndex unchanged without sets.
    int ThemeIndexFor(int theme) const;

    // [SECTION] Runner finish and grinder
    // The plate crossed the finish line (or debug key Q); repeated calls change nothing.
    void FinishRunnerPhase();
    // The HUD's grind button: balls fly into the grinder and dust pours into the bowls.
    void GrindClicked();
    // The grinder's mouth: whatever stays in it vanishes.
    void OnGrinderObjectGrinded(eng::Object& obj);
    eng::Routine SpawnDust(bool leftMat, float delay, bool prespawn);
    eng::Routine ParentAllDust(float delay);
    // The grains' meshes, each expressed in its parent's space, merged into one new mesh (one
    // sub-mesh when `submesh`) given to the target, optimised, 32-bit indices.
    static void CombineMeshes(const std::vector<eng::MeshRenderer*>& meshFilters, eng::MeshRenderer& target,
                              bool submesh);
    int SandCount() const { return sandCount_; }
    // Every grinding's grains are looked at once the last has had time to settle (kDustCheckTime
    // after the tap, with the grains still free): a grain outside the bowls has escaped. Counted over
    // the run for the report and tests, and logged per grinding.
    struct DustTally {
        int grindings = 0;
        int grains = 0;
        int outside = 0; // not within FinishLine::InBowls
        int moving = 0;  // faster than kDustRestSpeed
    };
    static constexpr float kDustCheckTime = 4.9f; // seconds after the tap
    static constexpr float kDustRestSpeed = 0.3f; // m/s
    // Metres the box of a merged pile reaches below the pile, into and past the bowl floor: deep
    // enough that the box's middle lies well below any grain, so a grain inside it (one pressed
    // into the floor by a heap included) is always nearest the top face and pushed up.
    static constexpr float kCarriedDustBoxDepth = 4.0f;
    const DustTally& DustInBowls() const { return dustTally_; }

    // [SECTION] Cannon phase
    eng::Routine PrepareCannonPhase(float delay);
    void StartBullets();
    void OnCastlePartCollected(CastlePart& part);
    void OnCannonBulletsFinished();
    // The coin reward for diamond hits: 1 for 0 or 1 hit, s for 2..7, then trunc(s^1.4) - 10 capped
    // at 9999999 (and 1 should that fall below 2).
    static int GenerateDiamondCountFromFinish(int accumulatedShots);

    // [SECTION] Effects, each throttled by game time
    void DiamondHitSound();      // 0.1 s
    void CastleHitSound();       // 0.1 s
    void CannonShotSound();      // 0.1 s
    void MovableObjectVibrate(); // 0.1 s
    void TowerCubeDropVibrate(); // 0.2 s

    // [SECTION] Saving progress
    // The won level's counters and coins, as one store transaction, at the moment of the win: a
    // run that dies at any point after it resumes at the next level with the coins paid.
    void SaveWin();
    // Pays into Storage.Coins whatever part of CollectedCoins is not paid yet and returns it. The
    // win pays what was collected by then; the level-completed dialog calls it again when the
    // player takes the coins (after any multiplier). Nothing is ever paid twice.
    int BankCollectedCoins();
    int BankedCoins() const { return bankedCoins_; }
    // At every level load: retries writes the disk refused and folds the store's journal into its
    // file, so a lost journal costs at most the level being played.
    void SaveAtLevelBoundary();

    // [SECTION] Playtime and rate-us timing
    float TotalPlaytimeCached = 0.0f; // seconds
    void OnFullScreenAdShown();
    void OnFullScreenAdHidden();
    void SaveTotalPlaytime();
    void CheckRateUsFromTrigger();
    void ShowRateUsWithDelay();
    bool HasInternetConnection() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // The load routine is a list of steps; only the routine itself spans the wait for remade dust,
    // and each step looks its objects up again through their references.
    eng::Routine LoadLevelCR();
    void BeginLevelLoad();
    void ParkCarriedDust();
    eng::TemplatePtr ReplaceLevelCopy();
    const eng::TemplateRef* LevelToLoad();
    void AnnounceLevelLoaded();
    void AdoptFinishLine(const eng::TemplatePtr& loaded);
    void EmptyDustMeshes();
    void MergeCarriedDust();
    void SeatDustMeshesInBowls();
    void ReturnAllDust();
    void ResetViewForRunner();
    void EndLevelLoad();
    eng::Routine HideCoverCR();
    // The four merged-dust holders in cycle order: left and right of the first level of a cycle,
    // then of the second; null where the scene names none.
    std::array<eng::MeshRenderer*, 4> DustMeshes() const;
    void ParentDustMeshes(eng::Transform* parent);

    eng::Routine FinishGameWinCR(float delay);
    eng::Routine FinishRunnerPhaseAnimation();
    eng::Routine MoveCubeToGrinder(float delay, eng::Ref<MovableObject> ball, bool leftPos);
    eng::Routine ChangeDustLayer(eng::Ref<Dust> dust);
    eng::Routine ChangePreSpawnedDustToKinematic();
    eng::Routine DisableGrinderColliders(float delay);
    eng::Routine VibrateTowerCubes(float initialDelay);
    eng::Routine CheckDustInBowls(float delay, int level);
    void PreSpawnDust();
    void PlaceCursorOnPlate();
    // Grains carried, not simulated (Dust::Freeze), under `parent`, keeping their world pose.
    void CarryAllDust(eng::Transform* parent);
    // The runner camera off, the grinder's camera on and following `target`.
    void FollowWithGrindCamera(eng::TransformRef target);
    static void ShowLevelCompleted();
    void DeveloperKeys();
    bool Throttle(float& nextTime, float interval);

    eng::Ref<eng::Object> currentLevel_;
    DustTally dustTally_;
    eng::Ref<eng::Object> finishLineBowlsWrapper_;
    int layerTmpDustNoCollision_ = -1;
    int layerDust_ = -1;
    int layerObjectsIgnoreCollisions_ = -1;
    eng::Vec3 leftBasketDefaultLocalPosition_{};
    eng::Vec3 rightBasketDefaultLocalPosition_{};
    int themeDebugIndex_ = 0;
    bool firstLevelLoad_ = true;
    bool loading_ = false;
    bool grindStarted_ = false;
    int grinderDustCounter_ = 0;
    int sandCount_ = 0;
    float nextDiamondHitSound_ = 0.0f;
    float nextCastleHitSound_ = 0.0f;
    float nextCannonShotSound_ = 0.0f;
    float nextMoveableObjectVibration_ = 0.0f;
    float nextTowerCubeDropVibration_ = 0.0f;
    eng::DateTime adStartTime_;
    float nextPlaytimeSave_ = 0.0f;
    int bankedCoins_ = 0; // of this level's CollectedCoins
};

} // namespace Halvio
