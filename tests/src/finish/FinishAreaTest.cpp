/*
 * Builds small levels from JSON and checks which references FinishLine fills in for itself. When
 * the level leaves bowlsWrapper unset, the empty fields end up on the shared area's objects, while
 * fields the level set keep its own. When the level sets bowlsWrapper, the other fields stay
 * empty, so that one field decides the whole filling.
 */
#include "engine/physics/Collider.h"
#include "src/finish/FinishDiamond.h"
#include "src/finish/FinishLine.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Halvio {
namespace {

using test::GameFixture;

// A level's finish line that places no bowls takes its furniture from the shared area template,
// but what it places itself stays its own.
TEST_F(GameFixture, AFinishLineTakesTheAreaFurnitureItLeavesUnset) {
    // Sets one single reference and one list, so both kinds of field are tried, and leaves
    // bowlsWrapper out so that the filling takes place. The names in the fields refer to the child
    // objects below.
    game.AddFile("levels/TestFinish", R"({"name": "TestFinish",
        "components": [{"type": "FinishLine", "fields": {
            "dustSpawnPoint": "OwnSpawn", "grinderCollidersToDisable": ["OwnWall"]}}],
        "children": [{"name": "OwnSpawn"},
                     {"name": "OwnWall", "components": [{"type": "BoxCollider", "fields": {}}]}]})");
    eng::Object& level = game.Instantiate("levels/TestFinish");
    FinishLine* line = level.GetComponent<FinishLine>();
    ASSERT_NE(line, nullptr);

    // No frame is run after Instantiate, so the filling has to be complete by the time it returns.
    EXPECT_EQ(line->dustSpawnPoint->Name(), "OwnSpawn");
    ASSERT_EQ(line->grinderCollidersToDisable.size(), 1u) << "a list the level fills is not extended";
    const eng::Transform* ownWall = level.GetTransform().Find("OwnWall");
    ASSERT_NE(ownWall, nullptr);
    // Compares the objects themselves, since a name alone would also match a like-named object
    // elsewhere.
    EXPECT_EQ(&line->grinderCollidersToDisable[0]->GetObject(), &ownWall->GetObject());

    // Every other piece the shipped area names, by the name of the object it lands on.
    struct Row {
        const char* field;
        const eng::Object* object;
        const char* expected;
    };
    // An unset reference becomes the text "(unset)", so its row fails with a readable message
    // instead of dereferencing null.
    auto name = [](const eng::Object* o) { return o ? o->Name() : std::string("(unset)"); };
    // Some fields refer to a transform rather than an object; this brings them to the object that
    // owns it, keeping null as null.
    auto of = [](const eng::TransformRef& t) -> const eng::Object* { return t ? &t->GetObject() : nullptr; };
    const FinishDiamond* diamond = line->diamond.Get();
    const Row rows[] = {
        {"basketsTargetTransform", line->basketsTargetTransform.Get(), "BasketsTarget"},
        {"cameraTargetGrind", line->cameraTargetGrind.Get(), "CameraTargetGrind"},
        {"dustSpawnPointPrespawn", line->dustSpawnPointPrespawn.Get(), "DustSpawnPointPrespawn"},
        {"builderCameraFollowTarget", line->builderCameraFollowTarget.Get(), "BuilderCameraTarget"},
        {"bowlsTargetPos", of(line->bowlsTargetPos), "BowlsTarget"},
        {"bowlsMiddlePos", of(line->bowlsMiddlePos), "BowlsMiddle"},
        {"bowlsMiddlePos2", of(line->bowlsMiddlePos2), "BowlsMiddle2"},
        {"bowlsWrapper", of(line->bowlsWrapper), "Bowls"},
        {"cannonBulletSpawnPos", line->cannonBulletSpawnPos.Get(), "Muzzle"},
        {"cannonRotationWrapperSides", of(line->cannonRotationWrapperSides), "RotationSides"},
        {"cannonRotationWrapperUp", of(line->cannonRotationWrapperUp), "RotationUp"},
        {"platform", line->platform.Get(), "Platform"},
        {"diamond", diamond ? &diamond->GetObject() : nullptr, "Diamond"},
        {"castleTargetPos", line->castleTargetPos.Get(), "CastleTarget"},
    };
    // EXPECT rather than ASSERT, so one run names every field that landed on the wrong object.
    for (const Row& r : rows)
        EXPECT_EQ(name(r.object), r.expected) << r.field;
}

// The area's own copy is what a line fills from: a line that places its bowls makes no copy.
TEST_F(GameFixture, AFinishLineWithItsOwnBowlsMakesNoAreaCopy) {
    game.AddFile("levels/TestOwnBowls", R"({"name": "TestOwnBowls",
        "components": [{"type": "FinishLine", "fields": {"bowlsWrapper": "OwnBowls"}}],
        "children": [{"name": "OwnBowls"}]})");
    eng::Object& level = game.Instantiate("levels/TestOwnBowls");
    FinishLine* line = level.GetComponent<FinishLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->bowlsWrapper->GetObject().Name(), "OwnBowls");
    // The one child is OwnBowls; an area copy placed under the level would raise the count.
    EXPECT_EQ(level.GetTransform().ChildCount(), 1);
    // The level sets no diamond either, and it stays unset: having its own bowls turns off the
    // filling for the other pieces too.
    EXPECT_FALSE(line->diamond);
}

} // namespace
} // namespace Halvio
