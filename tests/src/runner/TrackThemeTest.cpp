// The track's dressing (bands, verges, trees, kerbs, cones, the chequer) takes each theme's own
// palette, so each theme reads as its own place while the balls still stand out from the road.
#include "engine/render/MeshRenderer.h"
#include "src/game/GMgr.h"
#include "src/persistence/MaterialSet.h"
#include "src/persistence/ThemeChanger.h"
#include "tests/src/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Halvio::test {
namespace {

// Roles in a palette's Track list and ThemeChanger::TrackMaterials.
constexpr size_t kBands = 3, kVerge = 3, kFoliage = 4, kKerbAccent = 6, kTrackRoles = 10;

float Distance(eng::Color a, eng::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

class TrackTheme : public ::testing::Test {
  protected:
    void SetUp() override {
        w.Store().SetInt("tutorial_done", 1);
        w.LoadMainScene();
        ASSERT_TRUE(w.RunUntil([] { return GMgr::Instance() && GMgr::Instance()->CurrentLevel(); }, 10.0f));
        themes = ThemeChanger::Instance();
        ASSERT_NE(themes, nullptr);
        ASSERT_EQ(themes->TrackMaterials.size(), kTrackRoles);
    }
    const MaterialSet& Theme(int i) const { return *themes->materialSets[static_cast<size_t>(i)]; }
    // The material a piece of the level's dressing is drawn with.
    const eng::Material* DrawnWith(const std::string& path) {
        eng::Transform* t = GMgr::Instance()->CurrentLevel()->GetTransform().Find(path);
        if (!t) return nullptr;
        const auto* r = t->GetObject().GetComponentInChildren<eng::MeshRenderer>();
        return r ? r->SharedMaterial().get() : nullptr;
    }

    GameWorld w;
    ThemeChanger* themes = nullptr;
};

TEST_F(TrackTheme, EveryThemeRecoloursTheDressingTheLevelDrawsWith) {
    ASSERT_EQ(themes->MaterialSetCount(), 4);
    // The level's pieces share the materials the themes rewrite.
    EXPECT_EQ(DrawnWith("Kerbs/LeftAccent_000"), themes->TrackMaterials[kKerbAccent].get());
    EXPECT_EQ(DrawnWith("Decorations/LeftVerge"), themes->TrackMaterials[kVerge].get());
    EXPECT_EQ(DrawnWith("Bands/Band_00"), themes->TrackMaterials[0].get());
    for (int i : {2, 0, 3, 1}) {
        const MaterialSet& set = Theme(i);
        ASSERT_EQ(set.Track.size(), kTrackRoles) << set.AssetName();
        themes->ChangeTheme(i);
        for (size_t k = 0; k < kTrackRoles; ++k) {
            const eng::Color want = set.Track[k]->GetColor(), got = themes->TrackMaterials[k]->GetColor();
            EXPECT_EQ(got.r, want.r) << set.AssetName() << " role " << k;
            EXPECT_EQ(got.g, want.g) << set.AssetName() << " role " << k;
            EXPECT_EQ(got.b, want.b) << set.AssetName() << " role " << k;
        }
    }
}

// Balls stand out from everything near them on the road; the bands show on the road without
// shouting; the kerb's accent marks the edge.
TEST_F(TrackTheme, BallsStandOutFromTheDressingOfTheirTheme) {
    for (int i = 0; i < themes->MaterialSetCount(); ++i) {
        const MaterialSet& set = Theme(i);
        ASSERT_EQ(set.Track.size(), kTrackRoles) << set.AssetName();
        const eng::Color ground = set.Materials[MaterialSet::kGround]->GetColor();
        const eng::Color accent = set.Track[kKerbAccent]->GetColor();
        for (int ballRole : {MaterialSet::kLeftObjects, MaterialSet::kRightObjects}) {
            const eng::Color ball = set.Materials[static_cast<size_t>(ballRole)]->GetColor();
            EXPECT_GE(Distance(ball, ground), 0.25f) << set.AssetName();
            EXPECT_GE(Distance(ball, accent), 0.25f) << set.AssetName();
            EXPECT_GE(Distance(ball, set.Track[kVerge]->GetColor()), 0.25f) << set.AssetName();
            for (size_t b = 0; b < kBands; ++b)
                EXPECT_GE(Distance(ball, set.Track[b]->GetColor()), 0.25f)
                    << set.AssetName() << " band " << b;
        }
        for (size_t b = 0; b < kBands; ++b)
            EXPECT_GE(Distance(ground, set.Track[b]->GetColor()), 0.05f) << set.AssetName() << " band " << b;
        EXPECT_GE(Distance(ground, accent), 0.3f) << set.AssetName();
    }
}

// Two themes never share a look: band, verge, foliage and kerb accent differ on average by a
// clearly visible step.
TEST_F(TrackTheme, EachThemeReadsAsItsOwnPlace) {
    for (int a = 0; a < themes->MaterialSetCount(); ++a)
        for (int b = a + 1; b < themes->MaterialSetCount(); ++b) {
            float sum = 0.0f;
            for (size_t k : {size_t{0}, kVerge, kFoliage, kKerbAccent})
                sum += Distance(Theme(a).Track[k]->GetColor(), Theme(b).Track[k]->GetColor());
            EXPECT_GE(sum / 4.0f, 0.2f) << Theme(a).AssetName() << " and " << Theme(b).AssetName();
        }
}

// A palette that dresses only part of the track changes that part and leaves the rest as it was.
TEST_F(TrackTheme, APartialPaletteLeavesTheRestOfTheDressing) {
    themes->ChangeTheme(1);
    const eng::Color verge = themes->TrackMaterials[kVerge]->GetColor();
    auto partial = std::make_shared<MaterialSet>(*themes->materialSets[0]);
    partial->Track.resize(2);
    themes->materialSets.push_back(partial);
    themes->ChangeTheme(4);
    const eng::Color band = partial->Track[0]->GetColor(), got = themes->TrackMaterials[0]->GetColor();
    EXPECT_EQ(got.r, band.r);
    EXPECT_EQ(got.b, band.b);
    EXPECT_EQ(themes->TrackMaterials[kVerge]->GetColor().g, verge.g);
}

} // namespace
} // namespace Halvio::test
