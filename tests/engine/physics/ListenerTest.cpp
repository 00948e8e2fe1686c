// Reports skip components that leave a hook to the default: these tests guard that skipping never
// loses a report that someone does want, however listeners come and go.
#include "PhysicsScene.h"

#include <gtest/gtest.h>

using namespace eng::test;

namespace {

// Hears only enters, like most of the game's volumes (coins, baskets, finish lines).
class EnterCounter : public Component {
  public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// A ball that bounces back and forth through a volume: in, out, in again, with gravity off.
struct ShuttleScene : PhysicsScene {
    Object& volume;
    Object& ball;

    ShuttleScene() : volume(Box("Volume", {0, 0, 0}, {2, 2, 2})), ball(Ball("Ball", {0, 0, -3}, 0.25f)) {
        volume.GetComponent<BoxCollider>()->SetTrigger(true);
        auto* rb = ball.GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity({0, 0, 5});
    }
    void Reverse() {
        auto* rb = ball.GetComponent<Rigidbody>();
        rb->SetVelocity(rb->Velocity() * -1.0f);
    }
};

} // namespace

TEST(ReportListeners, AComponentHearingOnlyEntersGetsEveryEnterAfterManyUnheardStays) {
    ShuttleScene s;
    auto& counter = s.volume.AddComponent<EnterCounter>();
    auto& ballCounter = s.ball.AddComponent<EnterCounter>();
    s.Steps(60); // through and out the far side: stays and an exit went unheard meanwhile
    EXPECT_EQ(counter.enters, 1);
    EXPECT_FALSE(counter.MayHear(Component::kTriggerStay));
    EXPECT_FALSE(counter.MayHear(Component::kTriggerExit));
    EXPECT_TRUE(counter.MayHear(Component::kTriggerEnter));
    s.Reverse();
    s.Steps(60);
    EXPECT_EQ(counter.enters, 2);
    EXPECT_EQ(ballCounter.enters, 2);
}

TEST(ReportListeners, AListenerAddedLaterHearsFromItsFirstStep) {
    // Where it goes: the volume's own object, the ball's, or the object of the body a child
    // collider belongs to.
    enum class Where { Volume, Ball, BallBodyAboveChildCollider };
    for (Where where : {Where::Volume, Where::Ball, Where::BallBodyAboveChildCollider}) {
        PhysicsScene s;
        s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
        Object& volume = s.Box("Basket", {0, 1, 0}, {2, 2, 2});
        volume.GetComponent<BoxCollider>()->SetTrigger(true);
        Object& body = s.world().CreateObject("Body");
        body.GetTransform().SetPosition({0, 0.5f, 0});
        body.AddComponent<Rigidbody>();
        Object& shell = s.world().CreateObject("Shell", &body.GetTransform());
        shell.AddComponent<SphereCollider>().SetRadius(0.5f);
        s.Steps(30); // resting inside, every report so far unheard
        Object& target = where == Where::Volume ? volume : where == Where::Ball ? shell : body;
        auto& log = target.AddComponent<ReportLog>();
        s.Steps(10);
        const std::string other = where == Where::Volume ? "Shell" : "Basket";
        EXPECT_EQ(log.lines, std::vector<std::string>(10, "stay " + other)) << static_cast<int>(where);
    }
}

TEST(ReportListeners, AListenerGivenToTheBodysObjectByAHookHearsTheSameReport) {
    // The collider's own object hears first; its hook gives the body's object a listener, which
    // hears the report that is being delivered.
    PhysicsScene s;
    Object& volume = s.Box("Volume", {0, 0, 0}, {2, 2, 2});
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    Object& body = s.world().CreateObject("Body");
    body.GetTransform().SetPosition({0, 0, -3});
    auto& rb = body.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 5});
    Object& shell = s.world().CreateObject("Shell", &body.GetTransform());
    shell.AddComponent<SphereCollider>().SetRadius(0.25f);
    auto& shellLog = shell.AddComponent<ReportLog>();
    ReportLog* bodyLog = nullptr;
    shellLog.onEnter = [&](Collider&) {
        if (!bodyLog) bodyLog = &body.AddComponent<ReportLog>();
    };
    s.Steps(30);
    ASSERT_EQ(shellLog.Count("enter Volume"), 1);
    ASSERT_NE(bodyLog, nullptr);
    EXPECT_EQ(bodyLog->lines.front(), "enter Volume");
    EXPECT_EQ(bodyLog->Count("stay Volume"), shellLog.Count("stay Volume"));
}
