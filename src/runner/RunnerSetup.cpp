/*
 * Ties the runner to the engine at both ends of a session: it binds text names to the runner's
 * enums, component types, fields and operations, and later turns the finished runs into JSON.
 * Registration works on types alone and touches no scene, while the two reporting functions read
 * the RunRecorder of the context they are given. That recorder is a context subsystem rather than
 * a component, so it has no entry among the registrations. Both readers accept a context that has
 * no recorder.
 */
#include "src/runner/RunnerSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "src/finish/FinishLine.h"
#include "src/runner/BallHint.h"
#include "src/runner/Basket.h"
#include "src/runner/BonusField.h"
#include "src/runner/CameraFollow.h"
#include "src/runner/CameraScaler.h"
#include "src/runner/CameraShake.h"
#include "src/runner/CoinTrigger.h"
#include "src/runner/Controls.h"
#include "src/runner/DeathZone.h"
#include "src/runner/EdgePusher.h"
#include "src/runner/FinishCoinChecker.h"
#include "src/runner/FinishLineTrigger.h"
#include "src/runner/FinishSpeeder.h"
#include "src/runner/FlashEffect.h"
#include "src/runner/FollowRunner.h"
#include "src/runner/LevelInfo.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/runner/ProgressTrigger.h"
#include "src/runner/RunnerStartArea.h"
#include "src/runner/RunRecorder.h"
#include "src/runner/TrackParticles.h"
#include "src/runner/TrackShape.h"
#include "src/runner/WindTrigger.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace Halvio {

// Each entry pairs a string with a pointer to a member. The compiler checks the member but not the
// string, so renaming a C++ field leaves its registered name as it was, and a changed string has
// to be matched wherever that name is used.
void RegisterRunner(eng::ComponentRegistry& reg) {
    // C++ enumerators carry no names at run time, so each value is listed beside its text. An
    // enumerator added to one of these enums stays unknown to the registry until it gets a pair
    // here.
    reg.RegisterEnum<ObjectType>(
        "ObjectType", {{"Left", ObjectType::Left}, {"Right", ObjectType::Right}, {"Coin", ObjectType::Coin}});
    reg.RegisterEnum<ZonePosition>("ZonePosition", {{"BACK", ZonePosition::BACK},
                                                    {"DOWN", ZonePosition::DOWN},
                                                    {"WRONGBUCKET", ZonePosition::WRONGBUCKET}});
    reg.RegisterEnum<TrackShapeKind>("TrackShapeKind", {{"Box", TrackShapeKind::Box},
                                                        {"Sphere", TrackShapeKind::Sphere},
                                                        {"Cylinder", TrackShapeKind::Cylinder}});
    reg.RegisterEnum<TrackColliderMode>("TrackColliderMode", {{"None", TrackColliderMode::None},
                                                              {"Solid", TrackColliderMode::Solid},
                                                              {"Trigger", TrackColliderMode::Trigger}});
    reg.RegisterEnum<TrackBodyMode>("TrackBodyMode", {{"Static", TrackBodyMode::Static},
                                                      {"Dynamic", TrackBodyMode::Dynamic},
                                                      {"Kinematic", TrackBodyMode::Kinematic}});
    reg.RegisterEnum<TrackParticlesPreset>("TrackParticlesPreset",
                                           {{"Sparkle", TrackParticlesPreset::Sparkle},
                                            {"Burst", TrackParticlesPreset::Burst},
                                            {"Confetti", TrackParticlesPreset::Confetti},
                                            {"Smoke", TrackParticlesPreset::Smoke},
                                            {"Gust", TrackParticlesPreset::Gust}});

    // [Input, plate and camera]
    reg.Register<Controls>("Controls").Field("InputLocked", &Controls::InputLocked);
    // SpeedMultiplier is the rate at which the plate chases its target and takes no part in
    // forwardSpeed. The registered factors of the speed rule are DistanceMultiplier and
    // permanentSpeedMultiplier: with 4 stored levels and the plate at z 200, a full hold gives
    // 1.04 × 1.8 × 1 × 2.2, about 4.12 units per second. The hold factor, the cursor and touch
    // positions and LevelNearlyFinished are not registered, so they begin at their in-class
    // defaults and change only through code.
    reg.Register<PlayerController>("PlayerController")
        .Field("forwardSpeed", &PlayerController::forwardSpeed)
        .Field("rb", &PlayerController::rb)
        .Field("CursorImage", &PlayerController::CursorImage)
        .Field("SpeedMultiplier", &PlayerController::SpeedMultiplier)
        .Field("CursorSpeed", &PlayerController::CursorSpeed)
        .Field("LeftClamp", &PlayerController::LeftClamp)
        .Field("RightClamp", &PlayerController::RightClamp)
        .Field("BackClamp", &PlayerController::BackClamp)
        .Field("FrontClamp", &PlayerController::FrontClamp)
        .Field("DistanceMultiplier", &PlayerController::DistanceMultiplier)
        .Field("permanentSpeedMultiplier", &PlayerController::permanentSpeedMultiplier)
        .Field("enableMovement", &PlayerController::enableMovement);
    reg.Register<CameraFollow>("CameraFollow")
        .Field("Target", &CameraFollow::Target)
        .Field("Offset", &CameraFollow::Offset)
        .Field("extraOffset", &CameraFollow::extraOffset)
        .Field("ExtraOffsetMultiplier", &CameraFollow::ExtraOffsetMultiplier)
        .Field("freezeX", &CameraFollow::freezeX)
        .Field("freezeY", &CameraFollow::freezeY)
        .Field("freezeZ", &CameraFollow::freezeZ);
    reg.Register<CameraScaler>("CameraScaler")
        .Field("cam", &CameraScaler::cam)
        .Field("cameraFollow", &CameraScaler::cameraFollow)
        .Field("enable", &CameraScaler::enable);
    reg.Register<CameraShake>("CameraShake")
        .Field("camTransform", &CameraShake::camTransform)
        .Field("shakeDuration", &CameraShake::shakeDuration)
        .Field("shakeAmount", &CameraShake::shakeAmount)
        .Field("decreaseFactor", &CameraShake::decreaseFactor)
        .Field("originalPos", &CameraShake::originalPos);
    // MineHit is bound as an operation, a method reachable by its name, besides the direct call in
    // RunnerGame::FlashMineHit. A change to its signature therefore affects both routes.
    reg.Register<FlashEffect>("FlashEffect")
        .Field("cg", &FlashEffect::cg)
        .Field("cameraShake", &FlashEffect::cameraShake)
        .Operation("MineHit", &FlashEffect::MineHit);
    reg.Register<RunnerStartArea>("RunnerStartArea")
        .Operation("OnDragToMoveClick", &RunnerStartArea::OnDragToMoveClick);

    // [Track objects]
    reg.Register<MovableObject>("MovableObject")
        .Field("objectType", &MovableObject::objectType)
        .Field("InContainer", &MovableObject::InContainer)
        .Field("Rb", &MovableObject::Rb);
    reg.Register<Basket>("Basket")
        .Field("rb", &Basket::rb)
        .Field("RightBasket", &Basket::RightBasket)
        .Field("particle", &Basket::particle);
    reg.Register<DeathZone>("DeathZone")
        .Field("particle", &DeathZone::particle)
        .Field("zonePosition", &DeathZone::zonePosition);
    // There are no fields to bind, because the trigger keeps no state: the running count is in
    // GMgr and the "already crossed" mark is on each MovableObject.
    reg.Register<ProgressTrigger>("ProgressTrigger");
    // These fields belong to one coin. The time that throttles the coin sound is common to all
    // coins and lives in RunnerShared as nextCoinSound, so it is not listed here.
    reg.Register<CoinTrigger>("CoinTrigger")
        .Field("wrapper", &CoinTrigger::wrapper)
        .Field("hitPS", &CoinTrigger::hitPS)
        .Field("rotationSpeed", &CoinTrigger::rotationSpeed);
    reg.Register<BonusField>("BonusField")
        .Field("particle1", &BonusField::particle1)
        .Field("particle2", &BonusField::particle2);
    reg.Register<WindTrigger>("WindTrigger").Field("force", &WindTrigger::force);
    // The flag the speeders share, finishSpeederCanOccur, is likewise held by RunnerShared and not
    // by a field of the component.
    reg.Register<FinishSpeeder>("FinishSpeeder");
    reg.Register<FinishCoinChecker>("FinishCoinChecker").Field("finishLine", &FinishCoinChecker::finishLine);
    reg.Register<EdgePusher>("EdgePusher");
    reg.Register<FinishLineTrigger>("FinishLineTrigger");
    reg.Register<FollowRunner>("FollowRunner").Field("offsetZ", &FollowRunner::offsetZ);
    reg.Register<BallHint>("BallHint")
        .Field("showSeconds", &BallHint::showSeconds)
        .Field("height", &BallHint::height)
        .Field("pulsePerSecond", &BallHint::pulsePerSecond)
        .Field("pulseAmount", &BallHint::pulseAmount);
    // RunRecorder copies these two into a record's title and difficulty. It looks for the
    // component on the level object itself; a level without one is recorded with an empty title
    // and difficulty 0.
    reg.Register<LevelInfo>("LevelInfo")
        .Field("displayName", &LevelInfo::displayName)
        .Field("difficulty", &LevelInfo::difficulty);

    // [Content helpers]
    reg.Register<TrackShape>("TrackShape")
        .Field("shape", &TrackShape::shape)
        .Field("size", &TrackShape::size)
        .Field("center", &TrackShape::center)
        .Field("collider", &TrackShape::collider)
        .Field("body", &TrackShape::body)
        .Field("mass", &TrackShape::mass)
        .Field("drag", &TrackShape::drag)
        .Field("angularDrag", &TrackShape::angularDrag)
        .Field("continuous", &TrackShape::continuous)
        .Field("visible", &TrackShape::visible)
        .Field("material", &TrackShape::material)
        .Field("color", &TrackShape::color)
        .Field("transparent", &TrackShape::transparent)
        .Field("metallic", &TrackShape::metallic)
        .Field("smoothness", &TrackShape::smoothness)
        .Field("castShadows", &TrackShape::castShadows);
    reg.Register<TrackParticles>("TrackParticles")
        .Field("preset", &TrackParticles::preset)
        .Field("color", &TrackParticles::color)
        .Field("extent", &TrackParticles::extent);
}

// Find is used instead of RunRecorder::Of, so asking for the count never adds a recorder; without
// one the answer is 0. The number rises by one on the frame in which the recorder stores a phase,
// not when the next level loads.
int RunnerPhasesPlayed(eng::Context& ctx) {
    const RunRecorder* r = ctx.Find<RunRecorder>();
    return r ? r->RunsPlayed() : 0;
}

void ReportRunner(eng::Context& ctx, nlohmann::json& report) {
    // A default-constructed json value is null, so the array is made explicitly: a session with no
    // runs then reports [] and a reader can loop over it without a special case.
    nlohmann::json runs = nlohmann::json::array();
    if (const RunRecorder* r = ctx.Find<RunRecorder>()) {
        for (const RunRecord& run : r->Runs()) {
            // The library turns a braced list into an object only if every element is a pair that
            // starts with a string; a row of any other form would make the whole entry an array.
            // correctRate is worked out here from the stored counts: 24 correct of 30 gives 0.8,
            // and a level with no balls gives 0.
            runs.push_back({{"levelTotal", run.levelTotal},
                            {"level", run.level},
                            {"title", run.title},
                            {"difficulty", run.difficulty},
                            {"result", run.finished ? "finished" : "failed"},
                            {"correct", run.correct},
                            {"wrong", run.wrong},
                            {"lost", run.lost},
                            {"total", run.total},
                            {"correctRate", run.CorrectRate()},
                            {"coins", run.coins},
                            {"livesLeft", run.livesLeft},
                            {"seconds", run.seconds},
                            {"physicsBodies", run.physicsBodies},
                            {"physicsObjects", run.physicsObjects},
                            {"rssKiB", run.rssKiB}});
        }
    }
    // Set even when no recorder was found, so the key is present in either case. Assignment
    // replaces an earlier "runs" value and leaves the report's other keys alone.
    report["runs"] = std::move(runs);
}

} // namespace Halvio
