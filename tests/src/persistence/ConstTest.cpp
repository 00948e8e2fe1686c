/*
 * Loads scenes that do or do not reference a JSON Const asset and checks what the static accessors
 * return before, during and after that asset's life. The fixture's constructor only registers the
 * files, so each test begins with nothing loaded and drives the change itself through LoadScene.
 * With no asset loaded, Instance() is null and the group accessors still answer, from defaults.
 */
#include "src/persistence/Const.h"
#include "src/persistence/ScriptableReferences.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

namespace Halvio {
namespace {

using Constants::Const;
using test::GameFixture;

class ConstTest : public GameFixture {
  protected:
    ConstTest() {
        game.AddFile("data/Const", R"({"type": "Const", "fields": {
            "Colors": {"settings_icon_active": "#33CC66"},
            "Curves": {"linear": [[0, 0, 2, 2], [1, 1, 0, 0]]}}})");
        game.AddFile("scenes/WithConst", R"({"objects": [
            {"name": "References", "components": [{"type": "ScriptableReferences", "fields": {"_const": "data/Const"}}]}]})");
        game.AddFile("scenes/Empty", R"({"objects": []})");
    }
};

TEST_F(ConstTest, InstanceIsFoundOnceASceneHasLoadedTheAsset) {
    EXPECT_EQ(Const::Instance(), nullptr);
    // Until then the groups answer with their defaults.
    EXPECT_FLOAT_EQ(Const::Curves().linear.Evaluate(0.25f), 0.25f);
    EXPECT_TRUE(Const::Sprites().skinsPlate.empty());

    game.LoadScene("WithConst");
    const Const* loaded = Const::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Const::Instance(), loaded) << "the same asset on every read";
    EXPECT_EQ(Const::Colors().settings_icon_active, eng::Color::FromBytes(0x33, 0xCC, 0x66));
    // Hermite interpolation between the keys at 0 and 1, with slopes 2 and 0, gives 0.5 + 0.125 *
    // 2 = 0.75 at the midpoint.
    EXPECT_NEAR(Const::Curves().linear.Evaluate(0.5f), 0.75f, 1e-4f) << "the asset's curve, not the default";
}

TEST_F(ConstTest, AGoneAssetIsLookedUpAgain) {
    game.LoadScene("WithConst");
    ASSERT_NE(Const::Instance(), nullptr);
    // The scene that held it goes, and the registry forgets it: nothing holds the asset any more.
    game.LoadScene("Empty");
    game.assets.Clear();
    // A null here also shows that the static lookup does not itself keep the asset alive.
    EXPECT_EQ(Const::Instance(), nullptr);
    game.LoadScene("WithConst");
    EXPECT_NE(Const::Instance(), nullptr);
}

} // namespace
} // namespace Halvio
