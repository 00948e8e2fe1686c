// Fonts are found below the context's asset root, not wherever the process happens to run.
#include "UiTestScene.h"

#include "engine/ui/UiRegistry.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct FontLookup : ::testing::Test {
    eng::test::ScratchDir scratch;
    // Must stay below scratch: members are initialised in the order of declaration, and this one
    // reads the scratch path.
    fs::path dir = scratch.Path();
    void SetUp() override { fs::create_directories(dir / "assets" / "fonts"); }
    void CopyBundledFont(const char* as) {
        // copy_file throws if the target exists, so each name can be copied only once per test.
        fs::copy_file(eng::test::SourceRoot().files / "fonts" / "Comfortaa-Bold.ttf",
                      dir / "assets" / "fonts" / as);
    }
    int Errors(Context& ctx) {
        int n = 0;
        for (const auto& line : ctx.GetLog().Recent())
            n += line.level == LogLevel::Error ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(FontLookup, DefaultFontComesFromTheAssetRootOrIsReportedMissingOnce) {
    {
        CopyBundledFont("Comfortaa-Bold.ttf");
        Context ctx;
        ctx.Add<Assets>(ctx, AssetRoot::At(dir));
        EXPECT_TRUE(UiSystem::Of(ctx).DefaultFont());
    }
    // The context that loaded the font is gone by now, so the new one below has to look on disk.
    fs::remove(dir / "assets" / "fonts" / "Comfortaa-Bold.ttf");
    Context ctx;
    ctx.GetLog().SetOutputEnabled(false);
    ctx.Add<Assets>(ctx, AssetRoot::At(dir));
    EXPECT_FALSE(UiSystem::Of(ctx).DefaultFont());
    // The second lookup fails as well but must not log again, so the count below stays at 1.
    EXPECT_FALSE(UiSystem::Of(ctx).DefaultFont());
    EXPECT_EQ(Errors(ctx), 1);
    // generic_string gives forward slashes on every platform, and the message must contain the
    // path in that form.
    EXPECT_NE(ctx.GetLog().Recent().back().text.find((dir / "assets").generic_string()), std::string::npos)
        << ctx.GetLog().Recent().back().text;
}

TEST_F(FontLookup, ContentNamesFontsBelowTheRootAndCannotLeaveIt) {
    CopyBundledFont("Title.ttf");
    Context ctx;
    Assets& assets = ctx.Add<Assets>(ctx, AssetRoot::At(dir));
    InstallFontLoader(assets);
    auto title = assets.Load<Font>("fonts/Title.ttf");
    EXPECT_TRUE(title) << title.Error().ToString();
    // The bundled font exists in the source tree but was copied here only as Title.ttf, so finding
    // it would mean searching outside the root.
    EXPECT_FALSE(assets.Load<Font>("fonts/Comfortaa-Bold.ttf")) << "only the root is searched";
    // This path leads back to the Title.ttf that loaded above, so it is refused for stepping out
    // of the root and not for a missing file.
    EXPECT_FALSE(assets.Load<Font>("../assets/fonts/Title.ttf"));
}
