// One asset root serves every lookup: content through Resources, bundled files through
// Assets::FilePath. Each test builds its own small tree in a temporary folder.
#include "engine/core/Assets.h"
#include "engine/core/ContentServices.h"
#include "engine/core/Resources.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Members are initialised in declaration order, so scratch must stay above dir, which takes its
// path from it.
struct AssetRootTest : ::testing::Test {
    eng::test::ScratchDir scratch;
    fs::path dir = scratch.Path();
    // Creates the parent folders first, since an ofstream does not make them. The temporary stream
    // closes at the end of the statement, so the text is on disk before the caller looks for it.
    void Write(const fs::path& file, const std::string& text = "x") {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

} // namespace

// Works on the text of the paths; none of these folders has to exist. The bundled files sit in a
// sibling called "assets" whatever the content folder is called, so "mods/./level-pack" is tidied
// to "mods/level-pack" and paired with "mods/assets".
TEST(AssetRootLayout, ContentFlagKeepsTheAssetsBesideTheContentFolder) {
    struct Row {
        const char* flag;
        const char* content;
        const char* files;
    } rows[] = {
        {"content", "content", "assets"},
        {"content/", "content", "assets"},
        {"/opt/game/content", "/opt/game/content", "/opt/game/assets"},
        {"mods/./level-pack", "mods/level-pack", "mods/assets"},
    };
    for (const Row& r : rows) {
        AssetRoot root = AssetRoot::ForContent(r.flag);
        EXPECT_EQ(root.content.generic_string(), r.content) << r.flag;
        EXPECT_EQ(root.files.generic_string(), r.files) << r.flag;
    }
    AssetRoot installed = AssetRoot::At("/usr/share/plate-runner");
    EXPECT_EQ(installed.content.generic_string(), "/usr/share/plate-runner/content");
    EXPECT_EQ(installed.files.generic_string(), "/usr/share/plate-runner/assets");
}

// The three lookups share one tree and depend on their order: first just the checkout has content,
// then the installed folder is added and must win over it, then both are removed and the lookup
// must fail.
TEST_F(AssetRootTest, LocatePrefersTheInstalledLayoutThenTheSourceTreeAndNamesWhereItLooked) {
    const fs::path exeDir = dir / "prefix" / "bin";
    const fs::path share = dir / "prefix" / "share" / "game";
    const fs::path source = dir / "checkout";
    fs::create_directories(exeDir);
    // Only the content folder is made, here and for the installed layout below, so a root must be
    // accepted without its assets folder being present.
    fs::create_directories(source / "content");

    auto fromSource = AssetRoot::Locate(exeDir, "game", source);
    ASSERT_TRUE(fromSource) << fromSource.Error().ToString();
    EXPECT_EQ(fromSource->content, source / "content");

    fs::create_directories(share / "content");
    auto installed = AssetRoot::Locate(exeDir, "game", source);
    ASSERT_TRUE(installed) << installed.Error().ToString();
    // Compared in canonical form because the two spellings may differ, for instance by a ".." step
    // from the bin folder. The weak variant is needed for the assets path, which does not exist on
    // disk.
    EXPECT_EQ(fs::weakly_canonical(installed->content), fs::weakly_canonical(share / "content"));
    EXPECT_EQ(fs::weakly_canonical(installed->files), fs::weakly_canonical(share / "assets"));

    fs::remove_all(share);
    fs::remove_all(source);
    auto none = AssetRoot::Locate(exeDir, "game", source);
    ASSERT_FALSE(none);
    const std::string message = none.Error().ToString();
    // The error has to list both places searched and the flag that overrides them, so a player can
    // act on it.
    EXPECT_NE(message.find("share/game/content"), std::string::npos) << message;
    EXPECT_NE(message.find((source / "content").generic_string()), std::string::npos) << message;
    EXPECT_NE(message.find("--content"), std::string::npos) << message;
}

TEST_F(AssetRootTest, FilePathFindsBundledFilesAndRefusesPathsOutOfTheFolder) {
    Write(dir / "assets" / "fonts" / "a.ttf");
    // This file really exists just outside the assets folder, so the refusals below cannot be
    // explained by a missing file.
    Write(dir / "secret.txt");
    Context ctx;
    Assets& assets = ctx.Add<Assets>(ctx, AssetRoot::At(dir));

    auto found = assets.FilePath("fonts/a.ttf");
    ASSERT_TRUE(found) << found.Error().ToString();
    EXPECT_EQ(*found, dir / "assets" / "fonts" / "a.ttf");
    EXPECT_TRUE(assets.FilePath("fonts/./a.ttf"));

    // "fonts/../../secret.txt" starts inside the folder, but its two upward steps lead to the file
    // written above, so checking just the start of a path would let it through. The empty path
    // gets the same refusal, while the missing font is reported by its name.
    struct Row {
        const char* path;
        const char* inMessage;
    } refused[] = {
        {"fonts/missing.ttf", "fonts/missing.ttf"},
        {"../secret.txt", "stay inside"},
        {"fonts/../../secret.txt", "stay inside"},
        {"/etc/passwd", "stay inside"},
        {"", "stay inside"},
    };
    for (const Row& r : refused) {
        auto p = assets.FilePath(r.path);
        ASSERT_FALSE(p) << r.path;
        const std::string message = p.Error().ToString();
        EXPECT_NE(message.find(r.inMessage), std::string::npos) << r.path << ": " << message;
        EXPECT_NE(message.find((dir / "assets").generic_string()), std::string::npos)
            << "names the assets folder: " << message;
    }
}

TEST_F(AssetRootTest, ContentIsReadFromTheSameRootAsTheBundledFiles) {
    Write(dir / "game" / "content" / "data" / "Note.json", R"({"text": "from the root"})");
    Write(dir / "game" / "assets" / "sounds" / "pop.wav");
    Context ctx;
    ContentServices content = AddContentServices(ctx, AssetRoot::At(dir / "game"));
    EXPECT_EQ(content.assets.Root().content, dir / "game" / "content");
    // The lookup name leaves out the extension; "data/Note" is found as data/Note.json under the
    // content folder.
    auto text = content.resources.ReadText("data/Note");
    ASSERT_TRUE(text) << text.Error().ToString();
    EXPECT_NE(text->find("from the root"), std::string::npos);
    EXPECT_TRUE(content.assets.FilePath("sounds/pop.wav"));

    // The content-folder form puts the bundled files beside it.
    Context other;
    // Passing a plain path instead of an AssetRoot means the content folder itself, so
    // game/content must lead to game/assets. A second context keeps these services apart from the
    // first set.
    ContentServices flagged = AddContentServices(other, dir / "game" / "content");
    EXPECT_TRUE(flagged.assets.FilePath("sounds/pop.wav"));
}
