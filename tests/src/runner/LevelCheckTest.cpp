// Level content that lacks what the runner needs is refused at load, with a message naming the
// template and what is missing; every shipped level passes.
#include "src/runner/LevelCheck.h"
#include "RunnerRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace Halvio::test {
namespace {

// Breaks the test level one way at a time in parsed JSON, hands the result to a runner world as an
// extra level, and looks for the refusal in the exception text. Baskets belong to the manager
// rather than the level, so their absence is read from the start area's refusal instead. The
// shipped levels go straight through the check, with the running scene's baskets.
nlohmann::json TestLevelJson() {
    std::ifstream f(eng::test::DefaultContentRoot() + "/levels/Level_Test.json");
    std::stringstream text;
    text << f.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Returns a reference into the document, so a write through it changes the level. An unknown name
// throws, so a renamed object can't leave a row's level unbroken unnoticed.
nlohmann::json& Child(nlohmann::json& o, const std::string& name) {
    for (auto& c : o["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error("no child " + name);
}

void RemoveChild(nlohmann::json& o, const std::string& name) {
    auto& kids = o["children"];
    for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)["name"] == name) {
            kids.erase(it);
            // Erasing invalidates the iterator, so the loop must end here; only the first child of
            // that name goes.
            return;
        }
    throw std::runtime_error("no child " + name);
}

TEST(LevelCheck, BrokenLevelsAreRefusedWithWhatTheyLack) {
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* message;
    } rows[] = {
        {"no finish line", [](nlohmann::json& l) { RemoveChild(l, "FinishLine"); }, "no finish line"},
        {"no touch surface", [](nlohmann::json& l) { RemoveChild(l, "TouchSurface"); },
         "no \"TouchLayer\" surface"},
        {"surface on another layer", [](nlohmann::json& l) { Child(l, "TouchSurface")["layer"] = "Default"; },
         "no \"TouchLayer\" surface"},
        {"untagged ball", [](nlohmann::json& l) { Child(l, "Balls")["children"][2].erase("tag"); },
         "ball Balls/Ball_002 lacks the tag \"Sphere\""},
        {"no balls", [](nlohmann::json& l) { Child(l, "Balls")["children"] = nlohmann::json::array(); },
         "no balls"},
    };
    // The scene that lists the level refuses to load, before the player could reach the level.
    for (const auto& row : rows) {
        // Parsed afresh for each row, so one row's damage doesn't carry into the next.
        nlohmann::json level = TestLevelJson();
        row.breakIt(level);
        // Stays empty if the world loads without throwing, and then all three searches below fail.
        std::string why;
        try {
            RunnerWorld w({"levels/Level_Test", "levels/Broken"}, 1, {{"levels/Broken", level.dump()}});
        } catch (const std::exception& e) {
            why = e.what();
        }
        // The broken level is second in the list, hence index 1.
        EXPECT_NE(why.find("field \"GMgr.Levels[1]\""), std::string::npos) << row.what << ": " << why;
        EXPECT_NE(why.find("level template levels/Broken refused: "), std::string::npos)
            << row.what << ": " << why;
        EXPECT_NE(why.find(row.message), std::string::npos) << row.what << ": " << why;
    }
}

TEST(LevelCheck, MissingBasketsAreNamed) {
    RunnerWorld w;
    w.Manager().RightBasket = nullptr;
    // With the right reference cleared and the left basket flagged as right, neither side is
    // filled and both must be named.
    w.Manager().LeftBasket->RightBasket = true; // both baskets the same side: no left one either
    w.RunFrames(3);
    const std::string& why = w.StartArea()->Refusal();
    EXPECT_NE(why.find("level template levels/Level_Test refused"), std::string::npos) << why;
    EXPECT_NE(why.find("no left basket"), std::string::npos) << why;
    EXPECT_NE(why.find("no right basket"), std::string::npos) << why;
}

TEST(LevelCheck, EveryShippedLevelIsComplete) {
    RunnerWorld w;
    ASSERT_TRUE(w.RunUntilArmed());
    for (const char* name :
         {"levels/Level_01", "levels/Level_02", "levels/Level_03", "levels/Level_04", "levels/Level_05",
          "levels/Level_06", "levels/Level_07", "levels/Level_08", "levels/Level_Test"}) {
        eng::Object& copy = w.Instantiate(name);
        auto problems =
            LevelCheck::Problems(copy, w.Manager().LeftBasket.Get(), w.Manager().RightBasket.Get());
        EXPECT_TRUE(problems.empty()) << LevelCheck::Message(name, problems);
        // Each copy is removed before the next level is instantiated, so the levels don't pile up
        // in one world.
        w.World().Destroy(copy);
        w.Frame();
    }
}

} // namespace
} // namespace Halvio::test
