#include "src/services/Feedback.h"

#include "engine/render/ParticleSystem.h"
#include "src/finish/FinishParticles.h"
#include "src/services/GamePool.h"

namespace Halvio::Feedback {

std::string_view TemplateName(FeedbackType type) {
    switch (type) {
    case FeedbackType::BallInBasket:
        return "FxBallInBasket";
    case FeedbackType::WrongBasket:
        return "FxWrongBasket";
    case FeedbackType::Coin:
        return "FxCoin";
    case FeedbackType::GrinderDust:
        return "FxGrinderDust";
    case FeedbackType::BulletTrail:
        return "FxBulletTrail";
    case FeedbackType::DiamondShards:
        return "FxDiamondShards";
    }
    return "";
}

namespace {

FinishParticles* Hand(FeedbackType type, eng::Vec3 position) {
    GamePool* pool = GamePool::Instance();
    const std::string_view name = TemplateName(type);
    // A catalogue without the effect is content that chose to show nothing; asking the pool for
    // an unknown name would log an error on every event.
    if (!pool || !pool->Entries().contains(name)) return nullptr;
    eng::Object* copy = pool->Spawn(name, position, eng::Vec3{});
    return copy ? copy->GetComponent<FinishParticles>() : nullptr;
}

} // namespace

eng::Object* Play(FeedbackType type, eng::Vec3 position, const eng::Color* tint) {
    FinishParticles* fx = Hand(type, position);
    if (!fx) return nullptr;
    if (eng::ParticleSystem* ps = fx->particle.Get(); ps && tint) {
        // Lightened: a puff in the ball's own colour vanishes against a gutter of that colour.
        ps->startColorA = eng::Lerp(*tint, eng::Color::White(), 0.35f);
        ps->startColorB = eng::Color::White();
    }
    return &fx->GetObject();
}

eng::Object* Trail(eng::Object& target) {
    FinishParticles* fx = Hand(FeedbackType::BulletTrail, target.GetTransform().Position());
    if (!fx) return nullptr;
    fx->follow = target.SelfRef();
    return &fx->GetObject();
}

} // namespace Halvio::Feedback
