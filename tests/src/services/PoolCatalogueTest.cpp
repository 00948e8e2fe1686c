/*
 * Checks what GamePool and MenuPool share when they read their catalogue folders, and where they
 * differ in handing out copies. Test templates are added to a pool's folder, the pool component is
 * created over them, and the results are read from its entries and from the recent log lines.
 * CheckPoolCatalogue is run on the same folders without a pool, to show that it refuses what a
 * pool only logs. The last test follows a physics cube that goes back to its pool by itself.
 */
#include "src/services/PoolCatalogue.h"
#include "engine/physics/Rigidbody.h"
#include "src/devtools/Logs.h"
#include "src/services/GamePool.h"
#include "src/services/MenuPool.h"
#include "src/services/TestGamePoolCube.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Halvio {
namespace {

using test::GameFixture;

constexpr const char* kPoolable = R"({"name": "Pebble", "components": [{"type": "PoolableObject",
    "fields": {"poolCount": 2}}]})";
// Poolable but without copies: it counts as a template found, yet there is nothing to hand out.
constexpr const char* kEmpty = R"({"name": "Idle", "components": [{"type": "PoolableObject",
    "fields": {"poolCount": 0, "poolDeactivation": false}}]})";
// Carries a component, but not the PoolableObject a pool needs, so it is the one to be refused.
constexpr const char* kPlain = R"({"name": "Plain", "components": [{"type": "MeshRenderer",
    "fields": {"mesh": "Cube"}}]})";

class PoolCatalogueTest : public GameFixture {
  protected:
    // Reads only the log's recent lines, so a test that counts them clears the log first or
    // filters by text.
    std::vector<std::string> Lines(eng::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& line : game.ctx.GetLog().Recent())
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    // Compares the whole line, so a changed word or path in the message counts as not logged.
    bool Logged(const std::string& text) {
        for (const std::string& l : Lines(eng::LogLevel::Info))
            if (l == text) return true;
        return false;
    }
    // Both pools, each on its own folder: what differs between them is in the rows.
    template <class Pool> Pool& Make(const std::vector<std::pair<std::string, const char*>>& files) {
        // The files go in before the component is added, because the pool is expected to have its
        // copies as soon as it exists.
        for (auto& [name, json] : files)
            game.AddFile(Pool::CatalogueFolder() + "/" + name, json);
        return game.World().CreateObject(Pool::TARGET_DIR).template AddComponent<Pool>();
    }
};

// A template that carries no PoolableObject cannot be handed out: it is refused with its file
// named, the rest of the folder still loads, and the scene check refuses the folder.
TEST_F(PoolCatalogueTest, ATemplateWithoutAPoolableComponentIsRefusedByItsFile) {
    // Generic over the pool type, so both pools are held to the same expectations; poolName is the
    // word their error lines must start with.
    auto check = [&](auto& pool, const std::string& folder, const char* poolName) {
        EXPECT_EQ(pool.CopyCount("Pebble"), 2) << poolName;
        EXPECT_FALSE(pool.Entries().count("Plain")) << poolName;
        const std::string file = game.resources.FileName(folder + "/Plain");
        // A line counts only if it starts with the pool's name, names the file and gives the
        // reason. That keeps the two pools apart, although the log is not cleared between them.
        int refusals = 0;
        for (const std::string& e : Lines(eng::LogLevel::Error))
            refusals += e.find(poolName) == 0 && e.find(file) != std::string::npos &&
                                e.find("no PoolableObject") != std::string::npos
                            ? 1
                            : 0;
        EXPECT_EQ(refusals, 1) << poolName << " names " << file;
        // The check takes the folder without its leading "resources/", so those 10 characters are
        // cut off: "resources/GamePoolPrefabs" becomes "GamePoolPrefabs".
        auto r = CheckPoolCatalogue(game.resources, folder.substr(std::string("resources/").size()));
        ASSERT_FALSE(r.Ok()) << poolName;
        EXPECT_EQ(r.Error().file, file);
        EXPECT_EQ(r.Error().objectPath, "Plain");
    };
    GamePool& game_ = Make<GamePool>({{"Pebble", kPoolable}, {"Plain", kPlain}});
    check(game_, GamePool::CatalogueFolder(), "GamePool");
    MenuPool& menu = Make<MenuPool>({{"Pebble", kPoolable}, {"Plain", kPlain}});
    check(menu, MenuPool::CatalogueFolder(), "MenuPool");
}

// The shipped folders hold only poolable templates.
TEST_F(PoolCatalogueTest, TheShippedCataloguesPassTheSceneCheck) {
    for (const char* dir : {GamePool::TARGET_DIR, MenuPool::TARGET_DIR}) {
        // An empty folder would pass the check without testing anything, so it must hold something
        // first.
        EXPECT_FALSE(game.resources.ListFolder(PoolFolder(dir)).empty()) << dir;
        auto r = CheckPoolCatalogue(game.resources, dir);
        EXPECT_TRUE(r.Ok()) << (r.Ok() ? "" : r.Error().ToString());
    }
}

// The developer lines of both pools, only while the switch is on; the count is of every poolable
// template found, those with no copies included.
TEST_F(PoolCatalogueTest, CatalogueLinesAreWrittenOnlyWhileDebugIsOn) {
    struct Row {
        bool debug;
        const char* dir;
    };
    for (const Row& row : {Row{false, "GamePoolPrefabs"}, Row{true, "GamePoolPrefabs"},
                           Row{false, "MenuPoolPrefabs"}, Row{true, "MenuPoolPrefabs"}}) {
        SCOPED_TRACE(std::string(row.dir) + (row.debug ? " with DEBUG" : " without DEBUG"));
        Logs::SetDEBUG(row.debug);
        game.ctx.GetLog().ClearRecent();
        const std::string dir = row.dir;
        game.AddFile(PoolFolder(dir) + "/Pebble", kPoolable);
        game.AddFile(PoolFolder(dir) + "/Idle", kEmpty);
        // Counted after both files are added and from the folder itself, so shipped templates are
        // included and the test does not depend on how many there are. Idle counts too, though it
        // has no copies.
        const size_t found = game.resources.ListFolder(PoolFolder(dir)).size();
        eng::Object& o = game.World().CreateObject("Pool");
        if (dir == GamePool::TARGET_DIR)
            o.AddComponent<GamePool>();
        else
            o.AddComponent<MenuPool>();
        // Compared with the switch rather than just expected, so one statement covers both the
        // line being there and its absence.
        EXPECT_EQ(Logged("Loading " + dir + " from Resources, path: " + dir), row.debug);
        EXPECT_EQ(Logged("Loaded " + dir + ": " + std::to_string(found)), row.debug);
        // Each row makes its own pool, so the old one is removed and a frame is run before the
        // next row starts.
        game.World().Destroy(o);
        game.RunFrames(1);
    }
    // The switch is static and would otherwise stay on for later tests in the same process.
    Logs::SetDEBUG(false);
}

// Unlike GamePool, which drops an entry with poolCount 0, the menu pool keeps it; asking for a
// copy then gives null and one error line instead of a new copy.
TEST_F(PoolCatalogueTest, TheMenuPoolKeepsFreeCopiesUnderItselfAndHandsThemOutWithoutAParent) {
    MenuPool& pool = Make<MenuPool>({{"Pebble", kPoolable}, {"Idle", kEmpty}});
    ASSERT_TRUE(pool.Entries().count("Idle")) << "catalogued although it has no copies";
    EXPECT_EQ(pool.CopyCount("Idle"), 0);
    game.ctx.GetLog().ClearRecent();
    EXPECT_EQ(pool.Spawn("Idle"), nullptr);
    EXPECT_EQ(Lines(eng::LogLevel::Error).size(), 1u);

    eng::Object* a = pool.Spawn("Pebble");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Pebble");
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    eng::Object& shelf = game.World().CreateObject("Shelf");
    // Moved under another parent and placed, so the return has to change the parent back to the
    // pool while leaving the world position at 4, 5, 6.
    a->GetTransform().SetParent(&shelf.GetTransform(), true);
    a->GetTransform().SetPosition({4, 5, 6});
    pool.Despawn(*a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), &pool.GetTransform());
    EXPECT_EQ(a->GetTransform().Position(), eng::Vec3(4, 5, 6)) << "keeps its world pose";
    EXPECT_EQ(pool.Spawn("Pebble"), a) << "the earliest-made free copy first";
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
}

// The development cube: thrown upwards when handed out, back in the pool once below -10.
TEST_F(PoolCatalogueTest, TheTestCubeIsThrownUpAndReturnsItselfWhenItHasFallen) {
    // The cube needs a Rigidbody beside its own component, since its throw is read back as that
    // body's velocity.
    game.AddFile(GamePool::CatalogueFolder() + "/TestGamePoolCube",
                 R"({"name": "TestGamePoolCube", "components": [{"type": "SphereCollider"},
                     {"type": "Rigidbody"}, {"type": "TestGamePoolCube", "fields": {"poolCount": 1}}]})");
    GamePool& pool = game.World().CreateObject("GamePool").AddComponent<GamePool>();
    eng::Object* cube = pool.Spawn("TestGamePoolCube");
    ASSERT_NE(cube, nullptr);
    // The upward speed is fixed at 10, while the sideways parts are only bounded, to between -10
    // and 10.
    const eng::Vec3 v = cube->GetComponent<eng::Rigidbody>()->Velocity();
    EXPECT_FLOAT_EQ(v.y, 10.0f);
    EXPECT_LE(std::abs(v.x), 10.0f);
    EXPECT_LE(std::abs(v.z), 10.0f);
    game.RunFrames(2);
    EXPECT_TRUE(cube->ActiveSelf()) << "still above the return height";
    EXPECT_EQ(pool.FreeCount("TestGamePoolCube"), 0);
    // The test does not call Despawn: the free count goes from 0 to 1 only when the cube returns
    // itself.
    ASSERT_TRUE(game.RunUntil([&] { return pool.FreeCount("TestGamePoolCube") == 1; }, 10.0f))
        << "falls without a floor and comes back";
    EXPECT_FALSE(cube->ActiveSelf());
}

} // namespace
} // namespace Halvio
