/*
 * Drives theme and plate-skin changes through one hand-built ThemeChanger and reads the results
 * back from its materials. The fixture generates a Const asset listing the plate pictures, puts
 * the theme changer and the offset animator on one object, and supplies named materials and two
 * palettes that differ in tone. A test stores a skin in Storage::SelectedSkinPlate where it needs
 * one, calls ChangeTheme or UpdatePlayerTheme, and looks at the same material objects again. The
 * skin has to be stored before the call that should pick it up.
 */
#include "src/persistence/ThemeChanger.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/PlateSkinPictures.h"
#include "src/persistence/Const.h"
#include "src/persistence/PlayerSkinsMaterialOffsetAnimator.h"
#include "src/persistence/Storage.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Halvio {
namespace {

using Constants::Const;
using test::GameFixture;

eng::MaterialPtr Mat(std::string name, eng::Color c) {
    auto m = std::make_shared<eng::Material>(std::move(name));
    m->SetColor(c);
    return m;
}

// Gives each role its own green and smoothness, so a colour copied from the wrong role is noticed.
// Palette(0.8f) holds (0.8, 0.2, 0.5) with smoothness 0.82 at role 2, for example. A count below
// kRoleCount makes an incomplete palette on purpose.
std::shared_ptr<MaterialSet> Palette(float tone, int count = MaterialSet::kRoleCount) {
    auto set = std::make_shared<MaterialSet>();
    for (int role = 0; role < count; ++role) {
        auto m =
            Mat("role" + std::to_string(role), eng::Color(tone, 0.1f * static_cast<float>(role), 0.5f, 1));
        m->SetFloat("_Smoothness", tone + 0.01f * static_cast<float>(role));
        set->Materials.push_back(m);
    }
    // An incomplete palette may stop before the gradient role, and indexing it then would run past
    // the end of the vector.
    if (count > MaterialSet::kBackgroundGradient)
        set->Materials[MaterialSet::kBackgroundGradient]->SetColor("_TopColor", eng::Color(tone, tone, 1, 1));
    return set;
}

class ThemeChangerTest : public GameFixture {
  protected:
    ThemeChangerTest() {
        std::string skins;
        // Names are added in skin order, so entry i of skinsPlate is the picture of skin i and
        // tests can index it by skin number.
        for (int i = 0; i < Storage::PLATE_SKIN_COUNT; ++i)
            skins += (i ? ", \"" : "\"") + PlateSkinPictures::NameOf(i) + "\"";
        // The closing brackets end the array, Sprites, fields and the root object in turn. The
        // file must be added before the load below asks for the same path.
        game.AddFile("data/Const",
                     R"({"type": "Const", "fields": {"Sprites": {"skinsPlate": [)" + skins + "]}}}");
        constAsset = *game.assets.Load<Const>("data/Const");

        eng::Object& o = game.World().CreateObject("Themes");
        themes = &o.AddComponent<ThemeChanger>();
        animator = &o.AddComponent<PlayerSkinsMaterialOffsetAnimator>();
        // Half a texture width per second along x; the scrolling test works out its expected
        // offset from this.
        animator->speed = {0.5f, 0.0f};
        themes->LeftObjects = Mat("LeftObjects", eng::Color::White());
        themes->LeftBasket = Mat("LeftBasket", eng::Color::White());
        themes->RightObjects = Mat("RightObjects", eng::Color::White());
        themes->RightBasket = Mat("RightBasket", eng::Color::White());
        themes->PlayerPlate = Mat("PlayerPlate", eng::Color::White());
        // Palette base colours all have blue 0.5, so this grey matches none of them and a
        // recoloured magnet would show.
        themes->PlayerMagnet = Mat("PlayerMagnet", eng::Color(0.2f, 0.2f, 0.2f, 1));
        themes->Ground = Mat("Ground", eng::Color::White());
        themes->BackgroundGradientMaterial = Mat("Background", eng::Color::White());
        // The positions are the indices ChangeTheme takes: tone 0.2 is theme 0 and tone 0.8 is
        // theme 1.
        themes->materialSets = {Palette(0.2f), Palette(0.8f)};
    }

    std::shared_ptr<Const> constAsset;
    ThemeChanger* themes = nullptr;
    PlayerSkinsMaterialOffsetAnimator* animator = nullptr;
};

TEST_F(ThemeChangerTest, ChangeThemeRewritesTheSharedMaterialsInPlace) {
    // A renderer that shares a material must follow the theme without being touched.
    eng::Object& ball = game.World().CreateObject("Ball");
    auto& renderer = ball.AddComponent<eng::MeshRenderer>();
    renderer.SetSharedMaterial(themes->LeftObjects);
    const eng::Material* leftBefore = themes->LeftObjects.get();

    themes->ChangeTheme(1);
    const MaterialSet& set = *themes->materialSets[1];
    EXPECT_EQ(themes->LeftObjects.get(), leftBefore) << "recoloured in place, not replaced";
    EXPECT_EQ(renderer.ActiveMaterial()->GetColor(), set.Materials[0]->GetColor());
    EXPECT_EQ(themes->LeftBasket->GetColor(), set.Materials[1]->GetColor());
    EXPECT_EQ(themes->RightObjects->GetColor(), set.Materials[2]->GetColor());
    EXPECT_EQ(themes->RightBasket->GetColor(), set.Materials[3]->GetColor());
    // Role 5 of this palette has smoothness 0.8 + 0.05 = 0.85, so copying only the base colour
    // would fail here.
    EXPECT_FLOAT_EQ(themes->Ground->GetFloat("_Smoothness"), set.Materials[5]->GetFloat("_Smoothness"));
    EXPECT_EQ(themes->BackgroundGradientMaterial->GetColor("_TopColor"), eng::Color(0.8f, 0.8f, 1, 1));
    // Role 4 is not used, and the magnet keeps its own colour.
    for (const auto& m : {themes->LeftObjects, themes->LeftBasket, themes->RightObjects, themes->RightBasket,
                          themes->Ground, themes->BackgroundGradientMaterial})
        EXPECT_NE(m->GetColor(), set.Materials[4]->GetColor()) << m->Name();
    EXPECT_EQ(themes->PlayerMagnet->GetColor(), eng::Color(0.2f, 0.2f, 0.2f, 1));

    // Going back must reach the renderer as well, with no second SetSharedMaterial.
    themes->ChangeTheme(0);
    EXPECT_EQ(renderer.ActiveMaterial()->GetColor(), themes->materialSets[0]->Materials[0]->GetColor());
}

TEST_F(ThemeChangerTest, AThemeChangeKeepsTheSelectedSkin) {
    Storage::SelectedSkinPlate.SetValue(5);
    themes->ChangeTheme(0);
    // Stops here if the picture is missing, since two null textures would compare equal below and
    // prove nothing.
    ASSERT_NE(Const::Sprites().skinsPlate.at(5), nullptr);
    EXPECT_EQ(themes->PlayerPlate->GetTexture("_BaseMap"), Const::Sprites().skinsPlate[5]);
    themes->ChangeTheme(1);
    EXPECT_EQ(themes->PlayerPlate->GetTexture("_BaseMap"), Const::Sprites().skinsPlate[5]);
}

// Epic skins (9..14) scroll from wherever their offset stands; normal ones snap back to (0, 0).
TEST_F(ThemeChangerTest, EpicSkinsScrollAndNormalSkinsStandStill) {
    struct Row {
        int skin;
        bool scrolls;
    };
    // The rows take both sides of the boundary between 8 and 9 as well as the first skin and the
    // last epic one.
    for (Row row : {Row{0, false}, Row{8, false}, Row{9, true}, Row{14, true}}) {
        SCOPED_TRACE("skin " + std::to_string(row.skin));
        themes->PlayerPlate->SetTextureOffset("_BaseMap", {0.3f, 0.0f});
        Storage::SelectedSkinPlate.SetValue(row.skin);
        themes->UpdatePlayerTheme();
        EXPECT_EQ(themes->PlayerPlate->GetTexture("_BaseMap"),
                  Const::Sprites().skinsPlate[static_cast<size_t>(row.skin)]);
        game.RunFrames(30); // 0.5 s
        const float x = themes->PlayerPlate->GetTextureOffset("_BaseMap").x;
        if (row.scrolls) {
            EXPECT_EQ(animator->materialPlate, themes->PlayerPlate);
            // 0.3 + 0.5 per second over 0.5 s gives 0.55; the tolerance absorbs the rounding of 30
            // small steps.
            EXPECT_NEAR(x, 0.3f + 0.5f * 0.5f, 1e-3f);
        } else {
            EXPECT_EQ(animator->materialPlate, nullptr);
            EXPECT_FLOAT_EQ(x, 0.0f);
        }
    }
}

TEST_F(ThemeChangerTest, AnUnusablePaletteIsRefusedAndChangesNothing) {
    // The fixture's palettes hold indices 0 and 1, so the one that is a material short becomes
    // index 2 and the null one index 3.
    themes->materialSets.push_back(Palette(0.5f, MaterialSet::kRoleCount - 1));
    themes->materialSets.push_back(nullptr);
    const eng::Color before = themes->LeftObjects->GetColor();
    // -1 and 4 lie just outside the list of four. The log is emptied for each index, so an error
    // left by an earlier one cannot count for the next.
    for (int index : {-1, 2, 3, 4}) {
        game.ctx.GetLog().ClearRecent();
        themes->ChangeTheme(index);
        EXPECT_EQ(themes->LeftObjects->GetColor(), before) << "index " << index;
        bool logged = false;
        for (const auto& line : game.ctx.GetLog().Recent())
            logged |=
                line.level == eng::LogLevel::Error && line.text.find("ThemeChanger") != std::string::npos;
        EXPECT_TRUE(logged) << "index " << index;
    }
}

TEST_F(ThemeChangerTest, ASkinWithoutAPictureKeepsThePlateTexture) {
    Storage::SelectedSkinPlate.SetValue(2);
    themes->UpdatePlayerTheme();
    const eng::TexturePtr shown = themes->PlayerPlate->GetTexture("_BaseMap");
    // Three past the count, so skinsPlate has no entry for it; the texture of skin 2 must stay.
    Storage::SelectedSkinPlate.SetValue(Storage::PLATE_SKIN_COUNT + 3);
    themes->UpdatePlayerTheme();
    EXPECT_EQ(themes->PlayerPlate->GetTexture("_BaseMap"), shown);
}

} // namespace
} // namespace Halvio
