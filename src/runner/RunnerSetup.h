// The runner's entry points.
//
//   Halvio::RegisterRunner(registry);        every runner component type and enum, for content
//   ctx.Add<Halvio::AutoPlayer>(ctx);       --autoplay: a bot plays (AutoPlayer.h)
//   if (Halvio::RunnerPhasesPlayed(ctx) >= n) stop;   --levels N, checked after each frame
//   Halvio::ReportRunner(ctx, report);       --report: adds "runs"
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace eng {
class ComponentRegistry;
class Context;
} // namespace eng

namespace Halvio {

// Registers Controls, PlayerController, CameraFollow, CameraScaler, CameraShake, FlashEffect,
// MovableObject, Basket, DeathZone, ProgressTrigger, CoinTrigger, BonusField, WindTrigger,
// FinishSpeeder, FinishCoinChecker, EdgePusher, FinishLineTrigger, FollowRunner, LevelInfo,
// RunnerStartArea and the content helpers TrackShape and TrackParticles, with their enums.
// FinishLine must be registered too (the finish folder's registration) before levels load.
void RegisterRunner(eng::ComponentRegistry& registry);

// Runner phases that ended (finished or failed) in this context so far.
int RunnerPhasesPlayed(eng::Context& ctx);

// Adds report["runs"]: one entry per runner phase played, in order, each with levelTotal, level
// (the template), title and difficulty (its LevelInfo), result ("finished" or "failed"), correct,
// wrong, lost, total, correctRate (0..1),
// coins, livesLeft and seconds.
void ReportRunner(eng::Context& ctx, nlohmann::json& report);

} // namespace Halvio
