// The feedback effects through the running main scene: each event a player causes hands out its
// pooled effect where it happened, and the effects come back to the pool and are used again.
#include "src/services/Feedback.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "src/finish/FinishParticles.h"
#include "src/finish/GrindFinishTrigger.h"
#include "src/game/GMgr.h"
#include "src/runner/Basket.h"
#include "src/runner/CoinTrigger.h"
#include "src/runner/MovableObject.h"
#include "src/runner/PlayerController.h"
#include "src/services/GamePool.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Halvio {
namespace {

using test::GameWorld;

class FeedbackInGame : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Store().SetInt("tutorial_done", 1);
        game.LoadMainScene();
        ASSERT_TRUE(game.RunUntil(
            [] {
                return GMgr::Instance() && !GMgr::Instance()->IsLoading() && GMgr::Instance()->CurrentLevel();
            },
            10.0f));
        game.RunSeconds(0.5f);
        ASSERT_NE(GamePool::Instance(), nullptr);
    }
    GameWorld game;
    GamePool& Pool() { return *GamePool::Instance(); }
    GMgr& Gm() { return *GMgr::Instance(); }
    int InUse(FeedbackType t) {
        const std::string name(Feedback::TemplateName(t));
        return Pool().CopyCount(name) - Pool().FreeCount(name);
    }
    MovableObject& Ball(ObjectType type) {
        for (auto& m : Gm().AllObjects)
            if (m && m->objectType == type) return *m;
        throw std::runtime_error("the level has no ball of that colour");
    }
    static eng::Collider& ColliderOf(eng::Component& c) {
        return *c.GetObject().GetComponentInChildren<eng::Collider>();
    }
};

constexpr FeedbackType kAllEffects[] = {FeedbackType::BallInBasket, FeedbackType::WrongBasket,
                                        FeedbackType::Coin,         FeedbackType::GrinderDust,
                                        FeedbackType::BulletTrail,  FeedbackType::DiamondShards};

// Every effect is in the catalogue; played, it shows particles where the event was, goes back to
// the pool a second later, and the next event gets the copy that came back.
TEST_F(FeedbackInGame, EachEffectPlaysWhereItIsAskedAndIsReused) {
    for (FeedbackType type : kAllEffects) {
        const std::string name(Feedback::TemplateName(type));
        SCOPED_TRACE(name);
        ASSERT_GT(Pool().CopyCount(name), 0) << "not in the pool's catalogue";
        const eng::Vec3 at{1.5f, 2.0f, 30.0f};
        eng::Object* fx = Feedback::Play(type, at);
        ASSERT_NE(fx, nullptr);
        EXPECT_LT((fx->GetTransform().Position() - at).Length(), 1e-4f);
        EXPECT_EQ(InUse(type), 1);
        game.Frame();
        const auto* ps = fx->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_GT(ps->ParticleCount(), 0) << "played but shows nothing";
        game.RunSeconds(FinishParticles::kLifeSeconds + 0.1f);
        EXPECT_EQ(InUse(type), 0) << "not back in the pool";
        EXPECT_FALSE(fx->ActiveSelf());
        EXPECT_EQ(Feedback::Play(type, at), fx) << "the returned copy is not used again";
        game.RunSeconds(FinishParticles::kLifeSeconds + 0.1f);
    }
}

// A steady stream of events (a ball a tenth of a second, as at a busy basket) is served by the
// copies made at scene start: the pool does not grow and no copy is handed out twice at once.
TEST_F(FeedbackInGame, ASteadyStreamOfEventsNeedsNoNewCopies) {
    for (FeedbackType type : {FeedbackType::BallInBasket, FeedbackType::Coin, FeedbackType::GrinderDust}) {
        const std::string name(Feedback::TemplateName(type));
        SCOPED_TRACE(name);
        const int copies = Pool().CopyCount(name);
        std::set<eng::Object*> live;
        for (int i = 0; i < 40; ++i) {
            eng::Object* fx = Feedback::Play(type, {0, 1, static_cast<float>(i)});
            ASSERT_NE(fx, nullptr);
            game.RunSeconds(0.1f);
            live.insert(fx);
        }
        EXPECT_EQ(Pool().CopyCount(name), copies) << "the pool grew";
        EXPECT_LE(static_cast<int>(live.size()), copies);
        game.RunSeconds(FinishParticles::kLifeSeconds + 0.1f);
        EXPECT_EQ(InUse(type), 0);
    }
}

// A trail rides along with its bullet and stops emitting when the bullet is taken away.
TEST_F(FeedbackInGame, ATrailFollowsItsBulletUntilTheBulletGoes) {
    eng::Object& bullet = game.World().CreateObject("Bullet");
    bullet.GetTransform().SetPosition({0, 5, 60});
    eng::Object* trail = Feedback::Trail(bullet);
    ASSERT_NE(trail, nullptr);
    auto* ps = trail->GetComponent<eng::ParticleSystem>();
    for (int i = 1; i <= 10; ++i) {
        bullet.GetTransform().SetPosition({0, 5, 60.0f + static_cast<float>(i)});
        game.Frame();
        EXPECT_LT((trail->GetTransform().Position() - bullet.GetTransform().Position()).Length(), 1e-4f);
    }
    EXPECT_TRUE(ps->IsEmitting());
    // Born along the way, the particles stay behind: a line, not a blob at the bullet.
    float nearest = 1e9f, farthest = 0.0f;
    for (int i = 0; i < ps->ParticleCount(); ++i) {
        const float back = 70.0f - ps->GetParticle(i).position.z;
        nearest = std::min(nearest, back);
        farthest = std::max(farthest, back);
    }
    EXPECT_GT(farthest - nearest, 2.0f);
    bullet.SetActive(false);
    game.Frame();
    EXPECT_FALSE(ps->IsEmitting());
    game.RunSeconds(FinishParticles::kLifeSeconds);
    EXPECT_EQ(InUse(FeedbackType::BulletTrail), 0);
}

// The player's events each show their effect: the right basket puffs, the wrong one flashes, a
// coin sparks, a ball entering the grinder raises dust.
TEST_F(FeedbackInGame, PlayerEventsShowTheirEffects) {
    Gm().GodMode = true; // the wrong ball costs no life, so the level goes on
    {
        SCOPED_TRACE("a ball in its basket");
        MovableObject& ball = Ball(ObjectType::Left);
        Gm().LeftBasket->OnTriggerEnter(ColliderOf(ball));
        EXPECT_EQ(InUse(FeedbackType::BallInBasket), 1);
        EXPECT_EQ(InUse(FeedbackType::WrongBasket), 0);
    }
    {
        SCOPED_TRACE("a ball in the wrong basket");
        MovableObject& ball = Ball(ObjectType::Right);
        Gm().LeftBasket->OnTriggerEnter(ColliderOf(ball));
        EXPECT_EQ(InUse(FeedbackType::WrongBasket), 1);
        EXPECT_EQ(InUse(FeedbackType::BallInBasket), 1) << "the wrong ball puffed as a right one";
    }
    {
        SCOPED_TRACE("a coin");
        auto coins = Gm().CurrentLevel()->GetComponentsInChildren<CoinTrigger>();
        ASSERT_FALSE(coins.empty());
        coins[0]->OnTriggerEnter(ColliderOf(*Gm().Player));
        EXPECT_EQ(InUse(FeedbackType::Coin), 1);
        coins[0]->OnTriggerEnter(ColliderOf(*Gm().Player));
        EXPECT_EQ(InUse(FeedbackType::Coin), 1) << "a coin already taken sparks again";
    }
    {
        SCOPED_TRACE("the grinder");
        auto mouths = Gm().CurrentLevel()->GetComponentsInChildren<GrindFinishTrigger>();
        ASSERT_FALSE(mouths.empty());
        mouths[0]->OnTriggerEnter(ColliderOf(Ball(ObjectType::Left)));
        EXPECT_EQ(InUse(FeedbackType::GrinderDust), 1);
        mouths[0]->OnTriggerEnter(ColliderOf(*Gm().Player));
        EXPECT_EQ(InUse(FeedbackType::GrinderDust), 1) << "only balls are ground";
    }
}

} // namespace
} // namespace Halvio
