// The main scene refuses to load when something it will need later is broken: a dialog, a level
// of the list, a castle, a pool template. Each case shadows one shipped file with a broken copy.
#include "src/game/SceneNeeds.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Halvio::test {
namespace {

// Yields an empty string when the file cannot be opened, so a wrong path shows up later as an odd
// failure of the row, not here. Binary mode keeps the bytes as they are on disk.
std::string Shipped(const std::string& contentPath) {
    std::ifstream f(eng::test::DefaultContentRoot() + "/" + contentPath + ".json", std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

// The shipped text with every occurrence of one fragment replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the fragment is
    // not replaced again. The fragment must not be empty: an empty one matches at every position
    // and the loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// An empty result means the scene loaded; otherwise it is the text of the exception that stopped
// it.
std::string LoadMainSceneError(GameWorld& game) {
    try {
        game.LoadMainScene();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// The control for the table below: with no file shadowed the load must pass, so a refusal there
// comes from the row's broken copy.
TEST(SceneNeeds, TheShippedMainSceneHasEverythingItNeeds) {
    GameWorld game;
    EXPECT_EQ(LoadMainSceneError(game), "");
}

// Fields are named with indexes from zero, so levels/Level_05 is reported as GMgr.Levels[4] and
// castles/Castle_02 as GMgr.castlesTemplates[1].
TEST(SceneNeeds, ABrokenPieceStopsTheSceneNamingFileObjectAndField) {
    const std::string dialog = "resources/Dialogs/LevelFailedDialog";
    const struct {
        const char* what;
        std::string path;
        std::string text;
        std::vector<std::string> says; // fragments of the one message
    } rows[] = {
        {"truncated dialog",
         dialog,
         Shipped(dialog).substr(0, Shipped(dialog).size() / 2),
         {"LevelFailedDialog.json:", "bad JSON"}},
        {"dialog class missing",
         "resources/Dialogs/RateUsDialog",
         R"({"name": "RateUsDialog", "components": [{"type": "CanvasGroup"}]})",
         {"resources/Dialogs/", "no dialog template carries a RateUsDialog"}},
        {"empty level",
         "levels/Level_05",
         "{}",
         {"Halvio_MainScene.json", "object \"GameManager\"", "field \"GMgr.Levels[4]\"",
          "level template levels/Level_05 refused", "no finish line", "no balls"}},
        {"level with untagged balls",
         "levels/Level_02",
         Replaced(Shipped("levels/Level_02"), "\"tag\": \"Sphere\",", ""),
         {"field \"GMgr.Levels[1]\"", "lacks the tag \"Sphere\""}},
        {"castle without parts",
         "castles/Castle_02",
         R"({"name": "Castle_02", "children": [{"name": "Tower"}]})",
         {"field \"GMgr.castlesTemplates[1]\"", "has no CastlePart"}},
        {"truncated castle", "castles/Castle_03", "{\"name\": \"Castle_03\", \"chil", {"Castle_03.json:1:"}},
        {"broken pool template",
         "resources/GamePoolPrefabs/Dust",
         Replaced(Shipped("resources/GamePoolPrefabs/Dust"), "\"poolCount\"", "\"poolCuont\""),
         {"Dust.json", "poolCuont"}},
        {"finish area without its component",
         "prefabs/FinishArea",
         R"({"name": "FinishArea"})",
         {"field \"FinishLine.areaTemplate\"", "carries no FinishArea"}},
    };
    // A new world for each row keeps one broken file from reaching the next. The copy has to be
    // added before the load, which is what reads it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GameWorld game;
        game.AddFile(row.path, row.text);
        const std::string why = LoadMainSceneError(game);
        // Leaves the whole test, so the rows after it do not run.
        ASSERT_FALSE(why.empty()) << "the scene loaded";
        for (const std::string& part : row.says)
            EXPECT_NE(why.find(part), std::string::npos) << "missing \"" << part << "\" in: " << why;
        // The refusal must come before any object is made, not halfway through building.
        EXPECT_EQ(game.World().ObjectCount(), 0) << "a refused scene builds nothing";
    }
}

} // namespace
} // namespace Halvio::test
