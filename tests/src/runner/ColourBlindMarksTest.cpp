// Colour-blind mode in the game's own main scene: the shapes on the balls and the basket markers,
// and a bot's run that plays out exactly the same with them as without.
#include "src/runner/ColourBlindMarks.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "RunnerRig.h"
#include "src/game/GameMeshes.h"
#include "src/game/GMgr.h"
#include "src/runner/AutoPlayer.h"
#include "src/runner/MovableObject.h"
#include "src/runner/RunnerSetup.h"
#include "src/screens/GameSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio::test {
namespace {

// The store is filled before the scene loads, so the scene starts with these values. realLevel
// counts from zero while levelTotal counts from one: level 2 is stored as levelTotal 2 and
// realLevel 1.
void StartLevel(GameWorld& w, bool colourBlind, int level = 1) {
    w.Store().SetInt("tutorial_done", 1);
    w.Store().SetInt("colour_blind_mode", colourBlind ? 1 : 0);
    w.Store().SetInt("levelTotal", level);
    w.Store().SetInt("realLevel", level - 1);
    w.LoadMainScene();
    w.RunSeconds(0.5f);
}

// The shape on an object: the mesh name of its mark, "" without one.
std::string ShapeOn(const eng::Object& o) {
    // Names are joined rather than stopping at the first, so an object with two marks yields a
    // doubled name that equals neither expected shape. A mark without a mesh gives "?", which
    // keeps it apart from an object with no mark.
    std::string shape;
    const eng::Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        const eng::Object& child = t.GetChild(i)->GetObject();
        if (child.Name() != ColourBlindMarks::kMarkName) continue;
        const auto* r = child.GetComponent<eng::MeshRenderer>();
        shape += r && r->GetMesh() ? r->GetMesh()->name : "?";
    }
    return shape;
}

// Returns the children of the basket's Marks row whose names begin with "Ball". A missing row
// gives an empty list, so callers must check for that before looping, or their checks would pass
// without running.
std::vector<eng::Object*> BasketMarkers(GameWorld& w, const char* basket) {
    std::vector<eng::Object*> out;
    eng::Object* row = w.World().FindPath(std::string(basket) + "/Marks");
    if (!row) return out;
    for (int i = 0; i < row->GetTransform().ChildCount(); ++i) {
        eng::Object& o = row->GetTransform().GetChild(i)->GetObject();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (o.Name().rfind("Ball", 0) == 0) out.push_back(&o);
    }
    return out;
}

TEST(ColourBlindMarks, EachColourCarriesItsShapeOnBallsAndBaskets) {
    GameWorld w;
    StartLevel(w, true);
    int left = 0, right = 0;
    for (MovableObject* m : w.World().FindObjectsOfType<MovableObject>()) {
        const std::string shape = ShapeOn(m->GetObject());
        switch (m->objectType) {
        case ObjectType::Left:
            EXPECT_EQ(shape, GameMeshes::kMarkRing) << m->GetObject().Name();
            ++left;
            break;
        case ObjectType::Right:
            EXPECT_EQ(shape, GameMeshes::kMarkStar) << m->GetObject().Name();
            ++right;
            break;
        case ObjectType::Coin:
            EXPECT_EQ(shape, "") << "coins need no shape";
            break;
        }
    }
    // A level without balls of one colour would pass the loop above unnoticed. The two counts also
    // feed the total expected of MarkCount below.
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    const auto leftMarkers = BasketMarkers(w, "LeftBasket");
    const auto rightMarkers = BasketMarkers(w, "RightBasket");
    ASSERT_FALSE(leftMarkers.empty());
    ASSERT_FALSE(rightMarkers.empty());
    for (eng::Object* o : leftMarkers)
        EXPECT_EQ(ShapeOn(*o), GameMeshes::kMarkRing) << "the left basket shows the left balls' shape";
    for (eng::Object* o : rightMarkers)
        EXPECT_EQ(ShapeOn(*o), GameMeshes::kMarkStar);

    // A mark only draws: nothing the physics or the track could feel.
    for (ColourBlindMarks* marks : w.World().FindObjectsOfType<ColourBlindMarks>())
        EXPECT_EQ(marks->MarkCount(),
                  left + right + static_cast<int>(leftMarkers.size() + rightMarkers.size()));
    // The search takes in the ball and everything beneath it, so a collider whose object is not
    // the ball itself sits on a child and would change how the ball collides.
    for (MovableObject* m : w.World().FindObjectsOfType<MovableObject>())
        for (eng::Collider* c : m->GetObject().GetComponentsInChildren<eng::Collider>())
            EXPECT_EQ(&c->GetObject(), &m->GetObject()) << "no collider on a mark";
}

TEST(ColourBlindMarks, TheSwitchAddsAndRemovesThemAtOnceAndMarksFaceTheCamera) {
    GameWorld w;
    StartLevel(w, false);
    auto balls = w.World().FindObjectsOfType<MovableObject>();
    ASSERT_FALSE(balls.empty());
    eng::Object& ball = balls.front()->GetObject();
    EXPECT_EQ(ShapeOn(ball), "") << "off by default";

    // The shape is looked for with no frame in between, so switching on has to add the marks
    // within this call.
    GameSettings::Instance()->SetColourBlindMode(true);
    EXPECT_NE(ShapeOn(ball), "");
    // However the ball is turned, its mark sits on the side the player sees.
    ball.GetTransform().SetRotation(eng::Quat::Euler(80, 170, 30));
    // The mark needs a frame to follow the new rotation. Eye and ball positions are read only
    // afterwards, because the ball may move during that frame.
    w.Frame();
    const eng::Vec3 eye = eng::Camera::Main(w.ctx)->GetTransform().Position();
    const eng::Vec3 centre = ball.GetTransform().Position();
    eng::Object* mark = ball.GetTransform().Find(ColourBlindMarks::kMarkName)
                            ? &ball.GetTransform().Find(ColourBlindMarks::kMarkName)->GetObject()
                            : nullptr;
    ASSERT_NE(mark, nullptr);
    const eng::Vec3 toMark = mark->GetTransform().Position() - centre;
    const eng::Vec3 toEye = (eye - centre).Normalized();
    // A dot product above 0.999 allows about 2.6 degrees between the mark and the line to the
    // camera. The distance checked next is 0.4 * 1.03 = 0.412, just outside the ball's radius.
    EXPECT_GT(eng::Dot(toMark.Normalized(), toEye), 0.999f);
    EXPECT_NEAR(toMark.Length(), 0.4f * 1.03f, 0.02f) << "on the surface of a ball 0.8 across";

    // Unlike switching on, switching off is given a frame before the look.
    GameSettings::Instance()->SetColourBlindMode(false);
    w.Frame();
    EXPECT_EQ(ShapeOn(ball), "");
}

// Snapshot of what the run did: where every ball is and what the game manager counted.
struct Outcome {
    // Compared element by element, so both runs must also list their balls in the same order.
    std::vector<eng::Vec3> balls;
    int collectedCorrect = 0, collectedAll = 0, coins = 0, lives = 0;
    // The defaulted comparison covers each member, including ones added later, and allows no
    // tolerance on the positions.
    bool operator==(const Outcome&) const = default;
};

// Seed, level, bot and duration are the same for both calls, which leaves the colour-blind setting
// as the only difference. The results are copied into plain values because the world is destroyed
// on return.
Outcome PlayFor(bool colourBlind, float seconds) {
    GameWorld w(11);
    StartLevel(w, colourBlind, 2);
    w.ctx.Add<AutoPlayer>(w.ctx, AutoPlayer::Mode::CorrectBasket);
    w.RunSeconds(seconds);
    Outcome o;
    for (MovableObject* m : w.World().FindObjectsOfType<MovableObject>(true))
        o.balls.push_back(m->GetTransform().Position());
    const GMgr* gm = GMgr::Instance();
    o.collectedCorrect = gm->CollectedObjectsCorrectBucketCounter;
    o.collectedAll = gm->CollectedObjectsAll;
    o.coins = gm->CollectedCoins;
    o.lives = gm->Lives;
    return o;
}

TEST(ColourBlindMarks, ARunPlaysOutExactlyAsWithoutThem) {
    // The runs follow one another, and the first world is gone before the second is built, so the
    // GMgr::Instance() read in each belongs to its own run.
    const Outcome plain = PlayFor(false, 12.0f);
    const Outcome marked = PlayFor(true, 12.0f);
    // Two empty lists would compare equal, so the match at the end means something only if there
    // were balls to compare.
    ASSERT_FALSE(plain.balls.empty());
    EXPECT_GT(plain.collectedAll, 0) << "the bot got balls into the baskets";
    EXPECT_TRUE(plain == marked) << "balls and counters alike, to the bit";
}

} // namespace
} // namespace Halvio::test
