// What the player sees when something they caused happens: a puff where a ball lands in its basket,
// a flash where one lands in the wrong basket, sparks where a coin is picked up, dust at the grinder
// mouth, a trail behind each cannon shot and shards when the diamond bursts.
//
// Each effect is a template of the pool's catalogue (resources/GamePoolPrefabs) carrying
// FinishParticles: Play hands out a free copy, puts it at the event and plays it; the copy goes
// back to the pool a second later. Nothing is created per event once the pool holds enough copies.
// Without a pool (a track piece tested on its own) or without the effect's template, Play does
// nothing and answers null.
//
//   Feedback::Play(FeedbackType::Coin, coinPosition);
//   Feedback::Play(FeedbackType::BallInBasket, ballPosition, &ballColour);
//   Feedback::Trail(bulletObject);
#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Halvio {

enum class FeedbackType { BallInBasket, WrongBasket, Coin, GrinderDust, BulletTrail, DiamondShards };

namespace Feedback {

// The catalogue name of the effect's template ("FxBallInBasket", ...).
std::string_view TemplateName(FeedbackType type);

// The effect at a world position; tint, when given, colours its particles.
eng::Object* Play(FeedbackType type, eng::Vec3 position, const eng::Color* tint = nullptr);

// A trail that follows `target` (a flying bullet) until the target is taken away or a second
// passed.
eng::Object* Trail(eng::Object& target);

} // namespace Feedback

} // namespace Halvio
