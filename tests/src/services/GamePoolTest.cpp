/*
 * Builds a GamePool over small JSON templates and checks how its copies are made, handed out,
 * taken back and counted. A test first puts its templates in the catalogue folder and only then
 * adds the pool component, because the copies are expected to exist as soon as the component is
 * there. Pebble sits on those copies and counts the calls it gets from the pool, which shows when
 * a copy was told of its hand-out or return. The last two tests take the game's own catalogue and
 * the bare template loader instead.
 */
#include "src/services/GamePool.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameFixture;

// Records what the pool told it.
class Pebble : public PoolableObject {
  public:
    int spawned = 0;
    int despawned = 0;
    // Taken inside the call, since the pool may still move the copy afterwards; it tells whether
    // placing comes before or after OnSpawned.
    eng::Vec3 positionWhenSpawned{};
    void OnSpawned() override {
        ++spawned;
        positionWhenSpawned = GetTransform().Position();
    }
    void OnDespawned() override { ++despawned; }
};

class GamePoolTest : public GameFixture {
  protected:
    // The templates name their component by this string, so the type has to be registered before a
    // pool loads them.
    GamePoolTest() { game.registry.Register<Pebble>("TestPebble").Inherits<PoolableObject>(); }
    // A catalogue of its own, replacing the game's: these files shadow the folder's content.
    void Catalogue(const std::vector<std::pair<std::string, std::string>>& files) {
        for (auto& [name, json] : files)
            game.AddFile(GamePool::CatalogueFolder() + "/" + name, json);
    }
    // The name goes into the template itself, and the pool's entries go by it; the file name
    // passed to Catalogue may differ from it.
    static std::string PebbleTemplate(const std::string& name, int count, bool deactivation = true) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "TestPebble", "fields": {"poolCount": )" +
               std::to_string(count) + R"(, "poolDeactivation": )" + (deactivation ? "true" : "false") +
               "}}]}";
    }
    GamePool& MakePool() { return game.World().CreateObject("GamePool").AddComponent<GamePool>(); }
};

// Making a copy ends with a return to the pool, so a fresh one has despawned at 1 and spawned at
// 0.
TEST_F(GamePoolTest, CopiesBearTheTemplateNameAndAreTakenBackOnceWhenMade) {
    Catalogue({{"Pebble", PebbleTemplate("Pebble", 3)}});
    GamePool& pool = MakePool();
    EXPECT_EQ(pool.CopyCount("Pebble"), 3);
    EXPECT_EQ(pool.FreeCount("Pebble"), 3);
    int seen = 0;
    for (Pebble* p : game.World().FindObjectsOfType<Pebble>(true)) {
        ++seen;
        EXPECT_EQ(p->GetObject().Name(), "Pebble") << "nothing appended";
        EXPECT_EQ(p->despawned, 1);
        EXPECT_EQ(p->spawned, 0);
        EXPECT_FALSE(p->GetObject().ActiveSelf());
    }
    EXPECT_EQ(seen, 3);
}

// Three copies go out, so the fourth request finds none free and the count rises from 3 to 4.
TEST_F(GamePoolTest, AnEmptyPoolGrowsByOneAndReturnedCopiesComeBackFirst) {
    Catalogue({{"Pebble", PebbleTemplate("Pebble", 3)}});
    GamePool& pool = MakePool();
    std::vector<eng::Object*> out;
    for (int i = 0; i < 3; ++i)
        out.push_back(pool.Spawn("Pebble"));
    eng::Object* fourth = pool.Spawn("Pebble");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(pool.CopyCount("Pebble"), 4);
    for (eng::Object* o : out)
        EXPECT_NE(o, fourth);
    EXPECT_TRUE(fourth->ActiveSelf());
    EXPECT_EQ(fourth->GetComponent<Pebble>()->spawned, 1);

    // Returning two: the earliest made of them is handed out first.
    pool.Despawn(*out[2]);
    // Returned in the order 2, 1 but handed out 1, 2: the order of making decides, not the order
    // of return.
    pool.Despawn(*out[1]);
    EXPECT_FALSE(out[1]->ActiveSelf());
    EXPECT_EQ(pool.Spawn("Pebble"), out[1]);
    EXPECT_EQ(pool.Spawn("Pebble"), out[2]);
    EXPECT_EQ(pool.CopyCount("Pebble"), 4);

    // A second return of a free copy does nothing.
    pool.Despawn(*out[0]);
    pool.Despawn(*out[0]);
    EXPECT_EQ(out[0]->GetComponent<Pebble>()->despawned, 2) << "once when made, once when returned";
}

// With poolDeactivation false a free copy stays active, so its position is what marks it as put
// away.
TEST_F(GamePoolTest, CopiesThatStayActiveAreParkedOutOfSight) {
    Catalogue({{"Flare", PebbleTemplate("Flare", 2, false)}});
    GamePool& pool = MakePool();
    for (Pebble* p : game.World().FindObjectsOfType<Pebble>(true)) {
        EXPECT_TRUE(p->GetObject().ActiveSelf());
        EXPECT_EQ(p->GetTransform().Position(), GamePool::kParkedPosition);
    }
    eng::Object& parent = game.World().CreateObject("Parent");
    // The parent stands away from the origin, so a copy that kept its local position instead of
    // its world position would end up 3 units off.
    parent.GetTransform().SetPosition({3, 0, 0});
    eng::Object* flare = pool.Spawn("Flare", &parent.GetTransform());
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(flare->GetTransform().Position(), GamePool::kParkedPosition) << "keeps its world position";
    EXPECT_EQ(flare->GetComponent<Pebble>()->positionWhenSpawned, GamePool::kParkedPosition);

    eng::Object* placed = pool.Spawn("Flare", {1, 2, 3}, {0, 90, 0});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetComponent<Pebble>()->positionWhenSpawned, GamePool::kParkedPosition)
        << "OnSpawned sees the copy where it was taken back";
    EXPECT_EQ(placed->GetTransform().Position(), eng::Vec3(1, 2, 3));
    pool.Despawn(*placed);
    EXPECT_TRUE(placed->ActiveSelf());
    EXPECT_EQ(placed->GetTransform().Position(), GamePool::kParkedPosition);
}

TEST_F(GamePoolTest, ContentAndCallMistakesAreLoggedNotFatal) {
    // The file names differ from the template names on purpose. A gives Rock its single copy, B is
    // dropped, C repeats Rock and ends the loading, so D is not reached and Late has no entry.
    Catalogue({{"A", PebbleTemplate("Rock", 1)},
               {"B", PebbleTemplate("Empty", 0)},
               {"C", PebbleTemplate("Rock", 2)},
               {"D", PebbleTemplate("Late", 1)}});
    GamePool& pool = MakePool();
    EXPECT_EQ(pool.CopyCount("Rock"), 1);
    EXPECT_FALSE(pool.Entries().count("Empty")) << "poolCount 0 drops the entry";
    EXPECT_FALSE(pool.Entries().count("Late")) << "a second template of one name stops the catalogue";

    // Drops the lines logged while the catalogue loaded, so the two errors counted below come from
    // the unknown name and the foreign object.
    game.ctx.GetLog().ClearRecent();
    EXPECT_EQ(pool.Spawn("Nope"), nullptr);
    eng::Object& stranger = game.World().CreateObject("Stranger");
    pool.Despawn(stranger);
    EXPECT_TRUE(stranger.ActiveSelf());
    int errors = 0;
    for (const auto& line : game.ctx.GetLog().Recent())
        errors += line.level == eng::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 2);
}

TEST_F(GamePoolTest, TheGameCatalogueServesDust) {
    GamePool& pool = MakePool();
    ASSERT_TRUE(pool.Entries().count("Dust")) << "content/resources/GamePoolPrefabs must hold the Dust grain";
    EXPECT_GE(pool.CopyCount("Dust"), 100) << "a level's grains should not grow the pool during play";
    EXPECT_NE(pool.Spawn("Dust"), nullptr);
}

// The range is checked when the template is loaded, so no pool is made here. 10001 and -1 lie just
// outside the limits, and 10000, the upper limit itself, must still load.
TEST_F(GamePoolTest, APoolSizeOutsideItsRangeIsRefusedByName) {
    for (int count : {2147483647, 10001, -1}) {
        SCOPED_TRACE(count);
        game.AddFile("t/Huge", PebbleTemplate("Huge", count));
        auto r = game.resources.LoadTemplate("t/Huge");
        ASSERT_FALSE(r.Ok()) << "a pool of " << count << " copies was accepted";
        EXPECT_EQ(r.Error().field, "TestPebble.poolCount");
        EXPECT_NE(r.Error().message.find("poolCount goes from 0 to 10000"), std::string::npos)
            << r.Error().ToString();
    }
    game.AddFile("t/Huge", PebbleTemplate("Huge", 10000));
    EXPECT_TRUE(game.resources.LoadTemplate("t/Huge").Ok());
}

} // namespace
} // namespace Halvio
