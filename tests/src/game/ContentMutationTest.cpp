// The shipped content, broken at random: truncated files, values of the wrong type, removed
// fields, references to nothing (or outside the content folder, or to the file itself), deep
// nesting, huge arrays, numbers out of range and bytes that are not UTF-8. Each case shadows one
// file with a broken copy and loads the main scene with everything it needs checked. The load
// may succeed (not every change breaks something) or be refused, but it never crashes or hangs,
// and a refusal names the broken file; an accepted level or castle is also built and played for
// a frame. The seed is fixed, so a failure repeats.
#include "src/game/GameMeshes.h"
#include "src/game/PlateSkinPictures.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Halvio::test {
namespace {

using Json = nlohmann::json;

struct Source {
    std::string path; // content path, "levels/Level_03"
    std::string text;
    Json doc;
};

// The files the main scene reaches, each as shipped.
std::vector<Source> ShippedSources(eng::Resources& res) {
    std::vector<std::string> paths{"scenes/Halvio_MainScene", "prefabs/FinishArea", "settings/physics",
                                   "data/Const"};
    for (const char* folder :
         {"levels", "castles", "resources/Dialogs", "resources/GamePoolPrefabs", "themes"})
        for (const std::string& p : res.ListFolder(folder))
            paths.push_back(p);
    std::vector<Source> out;
    for (const std::string& p : paths) {
        auto text = res.ReadText(p);
        if (!text) throw std::runtime_error(text.Error().ToString());
        out.push_back({p, *text, Json::parse(*text)});
    }
    return out;
}

void Collect(Json& node, std::vector<Json*>& all) {
    all.push_back(&node);
    if (node.is_structured())
        for (Json& child : node)
            Collect(child, all);
}

class Mutator {
  public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}

    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    // A broken copy of the source and what was done, for the failure message.
    std::string Mutate(const Source& s, std::string& what) {
        Json doc = s.doc;
        std::vector<Json*> nodes;
        Collect(doc, nodes);
        auto pick = [&](auto pred) -> Json* {
            std::vector<Json*> fit;
            for (Json* n : nodes)
                if (pred(*n)) fit.push_back(n);
            return fit.empty() ? nullptr : fit[Below(fit.size())];
        };
        auto dumped = [&] { return doc.dump(1); };
        switch (Below(10)) {
        case 0: {
            size_t at = Below(s.text.size());
            what = "truncated at byte " + std::to_string(at);
            return s.text.substr(0, at);
        }
        case 1: {
            static const Json kValues[] = {
                nullptr,       true, 0, -1, "x", Json::array(), Json::object(), Json::array({1, 2, 3}),
                Json{{"a", 1}}};
            Json* n = nodes[Below(nodes.size())];
            *n = kValues[Below(std::size(kValues))];
            what = "a value replaced by " + n->dump();
            return dumped();
        }
        case 2: {
            Json* n = pick([](const Json& j) { return j.is_object() && !j.empty(); });
            if (!n) break;
            auto it = n->begin();
            std::advance(it, static_cast<long>(Below(n->size())));
            what = "key \"" + it.key() + "\" removed";
            n->erase(it);
            return dumped();
        }
        case 3: {
            static const char* kRefs[] = {
                "Nope",    "levels/Missing", "../../../etc/passwd", "a/b/c", "", "prefabs/../../x",
                "#GG0000", "./././",         "castles//Castle_01"};
            Json* n = pick([](const Json& j) { return j.is_string(); });
            if (!n) break;
            *n = kRefs[Below(std::size(kRefs))];
            what = "a text replaced by " + n->dump();
            return dumped();
        }
        case 4: {
            Json* n = nodes[Below(nodes.size())];
            Json deep = Json::array();
            for (int i = 0; i < 250; ++i)
                deep = Json::array({deep});
            Json children = Json::object({{"name", "c"}});
            for (int i = 0; i < 80; ++i)
                children = Json{{"name", "c"}, {"children", Json::array({children})}};
            *n = Below(2) ? deep : children;
            what = "a value replaced by deep nesting";
            return dumped();
        }
        case 5: {
            static const char* kNumbers[] = {
                "1e400", "-1e400", "2147483647", "-2147483648", "9223372036854775807", "18446744073709551616",
                "1e308", "-0.0",   "1e-400",     "1e39"};
            Json* n = pick([](const Json& j) { return j.is_number(); });
            if (!n) break;
            *n = "@@number@@";
            std::string text = dumped();
            std::string number = kNumbers[Below(std::size(kNumbers))];
            text.replace(text.find("\"@@number@@\""), 12, number);
            what = "a number replaced by " + number;
            return text;
        }
        case 6: {
            static const char* kBytes[] = {"\xff\xfe", "\xc3\x28", "\xe2\x82", "\xed\xa0\x80"};
            std::string text = s.text;
            std::vector<size_t> quotes;
            for (size_t i = 0; i < text.size(); ++i)
                if (text[i] == '"') quotes.push_back(i);
            size_t at = quotes.empty() ? 0 : quotes[Below(quotes.size())] + 1;
            text.insert(at, kBytes[Below(std::size(kBytes))]);
            what = "bytes that are not UTF-8 at " + std::to_string(at);
            return text;
        }
        case 7: {
            Json* n = pick([](const Json& j) { return j.is_array(); });
            if (!n) break;
            *n = Json(std::vector<int>(Below(4) ? 300 : 70000, 0));
            what = "an array replaced by " + std::to_string(n->size()) + " zeros";
            return dumped();
        }
        case 8: {
            Json* a = nodes[Below(nodes.size())];
            Json* b = nodes[Below(nodes.size())];
            // Not a node with one of its own ancestors: that would copy a tree into itself.
            std::string da = a->dump(), db = b->dump();
            if (da.find(db) != std::string::npos || db.find(da) != std::string::npos) break;
            std::swap(*a, *b);
            what = "two values swapped";
            return dumped();
        }
        case 9: {
            Json* n = pick([](const Json& j) { return j.is_string(); });
            if (!n) break;
            *n = s.path;
            what = "a text replaced by the file's own path";
            return dumped();
        }
        }
        what = "truncated to nothing";
        return {};
    }

  private:
    std::mt19937_64 rng_;
};

bool IsDataAsset(const std::string& path) {
    return path.rfind("data/", 0) == 0 || path.rfind("themes/", 0) == 0;
}

// Shadowing a file already drops its cached template (no shipped template holds another, so
// nothing else cached was built from it); the layer names and data assets are cached elsewhere.
void Forget(GameWorld& game, const std::string& path) {
    if (path == "settings/physics") game.resources.SetContentRoot(game.resources.ContentRoot());
    if (IsDataAsset(path)) {
        game.assets.Clear();
        PlateSkinPictures::AddTo(game.assets);
        GameMeshes::AddTo(game.assets);
    }
}

std::string Stem(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Shards of their own seed, so that a test runner with more than one core runs them side by side.
class ContentMutations : public ::testing::TestWithParam<int> {};

TEST_P(ContentMutations, BrokenCopiesOfTheShippedContentAreRefusedByNameAndNeverCrash) {
    GameWorld game;
    const std::vector<Source> sources = ShippedSources(game.resources);
    game.ctx.GetLog().SetSink([](eng::LogLevel, std::string_view) {}); // hundreds of expected errors
    Mutator mutator(20261230 + static_cast<uint64_t>(GetParam()));
    constexpr int kCases = 120;
    int refused = 0;
    for (int i = 0; i < kCases; ++i) {
        const Source& s = sources[mutator.Below(sources.size())];
        std::string what;
        std::string text = mutator.Mutate(s, what);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + s.path + ", " + what);

        game.resources.AddVirtualFile(s.path, text);
        // The caches that hold this file forget it, so the broken copy is read wherever it is used.
        Forget(game, s.path);

        std::optional<eng::ContentError> error;
        ASSERT_NO_THROW({
            auto scene = game.resources.LoadScene("Halvio_MainScene");
            if (!scene)
                error = scene.Error();
            else if (auto valid = game.scenes.Validate("Halvio_MainScene", **scene); !valid)
                error = valid.Error();
        });
        if (!error && (s.path.rfind("levels/", 0) == 0 || s.path.rfind("castles/", 0) == 0)) {
            auto t = game.resources.LoadTemplate(s.path);
            ASSERT_TRUE(t.Ok()) << t.Error().ToString();
            ASSERT_NO_THROW({
                eng::Object& copy = (*t)->Instantiate(game.World());
                game.Frame();
                game.World().Destroy(copy);
                game.Frame();
            });
        }
        if (error) {
            ++refused;
            const std::string message = error->ToString();
            EXPECT_FALSE(error->file.empty()) << message;
            EXPECT_NE(message.find(Stem(s.path)), std::string::npos)
                << "the broken file is not named: " << message;
            EXPECT_EQ(message.find("internal error"), std::string::npos) << message;
            EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
        }
        game.resources.AddVirtualFile(s.path, s.text);
        Forget(game, s.path); // nothing broken stays behind for the next case
    }
    // Most broken copies must actually be broken; a mutator that changes nothing tests nothing.
    EXPECT_GT(refused, kCases / 2);
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentMutations, ::testing::Range(0, 4));

} // namespace
} // namespace Halvio::test
