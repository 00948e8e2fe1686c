#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/finish/CannonController.h"
#include "src/finish/FinishLine.h"
#include "tests/src/support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Halvio {
namespace {

using test::PlayedLevel;

// The part of the screen, as shares of its height from the bottom edge, that a group of renderers
// covers in the main camera's picture.
struct ScreenSpan {
    float low = 1e9f, high = -1e9f;
    bool behind = false;
};

ScreenSpan SpanOf(eng::Object& root, const eng::Camera& cam) {
    ScreenSpan s;
    for (eng::MeshRenderer* r : root.GetComponentsInChildren<eng::MeshRenderer>()) {
        const eng::Bounds b = r->WorldBounds();
        const eng::Vec3 lo = b.Min(), hi = b.Max();
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const eng::Vec3 sp = cam.WorldToScreenPoint(p);
            s.behind |= sp.z <= 0.0f;
            const float share = sp.y / cam.PixelHeight();
            s.low = std::min(s.low, share);
            s.high = std::max(s.high, share);
        }
    }
    return s;
}

// The drawn cannon of the level's finish area: the object that holds its two joints.
eng::Object* CannonBodyOf(FinishLine& finish) {
    eng::Transform* t = finish.cannonRotationWrapperSides.Get();
    while (t && t->GetObject().Name() != "Cannon")
        t = t->Parent();
    return t ? &t->GetObject() : nullptr;
}

// The advert banner takes the bottom ~8 % of a phone picture and the HUD's stage pill and castle bar
// the top ~20 %: the cannon and its muzzle stand clear above the one, the castle below the other,
// on tall, common and squat phones alike, from the moment the player may start firing on.
TEST(CannonViewTest, TheCannonStandsAboveTheBannerWithTheCastleInView) {
    struct Row {
        int width, height;
        const char* shape;
    };
    PlayedLevel level(3, 800);
    level.RunToFinish();
    ASSERT_TRUE(level.GrindToCannon());
    eng::Object* cannonBody = CannonBodyOf(level.Finish());
    ASSERT_NE(cannonBody, nullptr);
    ASSERT_NE(level.Finish().castle.Get(), nullptr);
    eng::Screen& screen = level.game.ctx.Get<eng::Screen>();
    for (float wait : {0.0f, 4.0f}) {
        SCOPED_TRACE("after " + std::to_string(wait) + " s more");
        level.game.RunSeconds(wait);
        for (Row row : {Row{540, 960, "9:16"}, Row{540, 1170, "9:19.5"}, Row{720, 960, "3:4"}}) {
            SCOPED_TRACE(row.shape);
            screen.SetResolution(row.width, row.height, false);
            const eng::Camera* cam = eng::Camera::Main(level.game.ctx);
            ASSERT_NE(cam, nullptr);
            const ScreenSpan cannon = SpanOf(*cannonBody, *cam);
            const ScreenSpan castle = SpanOf(*level.Finish().castle, *cam);
            ASSERT_LT(cannon.low, cannon.high) << "the cannon draws nothing";
            EXPECT_FALSE(cannon.behind);
            EXPECT_FALSE(castle.behind);
            EXPECT_GT(cannon.low, 0.12f) << "the cannon's foot under the banner";
            EXPECT_LT(cannon.high, castle.low + 0.05f) << "the cannon hides the castle";
            EXPECT_GT(castle.low, cannon.low);
            EXPECT_LT(castle.high, 0.78f) << "the castle runs under the HUD";
            EXPECT_GT(castle.high - castle.low, 0.08f) << "the castle too small to aim at";
        }
    }
}

} // namespace
} // namespace Halvio
