// The HUD on portrait phones: at 9:16, 9:19.5 and 3:4 every element of the menu, the run and the
// cannon phase lies on the screen, clear of a notch and of the home indicator, and at 360 x 640
// every label is still drawn at a readable size.
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UI.h"
#include "src/game/GMgr.h"
#include "src/runner/PlayerController.h"
#include "src/screens/UIMgr.h"
#include "tests/src/support/GameFixture.h"
#include "tests/src/support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Halvio {
namespace {

using test::GameWorld;

struct Shape {
    const char* name;
    int width, height;
};

// Every active rect under the HUD canvas, with the object's path, checked against the screen.
void ExpectInside(eng::Transform& t, const std::string& path, float w, float h, float top, float bottom,
                  const char* shape) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        eng::Transform& c = *t.GetChild(i);
        eng::Object& o = c.GetObject();
        if (!o.ActiveSelf()) continue;
        const std::string p = path + "/" + o.Name();
        const eng::RectTransform* rect = o.GetComponent<eng::RectTransform>();
        // Full-screen touch areas and hint layers fill the screen by design; their children count.
        const bool fills = rect && rect->anchorMin == eng::Vec2{0, 0} && rect->anchorMax.x == 1.0f;
        if (rect && !fills && (o.GetComponent<eng::Graphic>() || o.GetComponent<eng::Text>())) {
            const eng::UiRect r = rect->ScreenRect();
            EXPECT_GE(r.x, -0.5f) << shape << " " << p;
            EXPECT_LE(r.x + r.w, w + 0.5f) << shape << " " << p;
            EXPECT_GE(r.y, bottom) << shape << " " << p;
            EXPECT_LE(r.y + r.h, h - top) << shape << " " << p;
        }
        // A mask clips what its children draw to its own rect.
        if (!o.GetComponent<eng::RectMask2D>()) ExpectInside(c, p, w, h, top, bottom, shape);
    }
}

TEST(HudLayout, EveryElementStaysInsideTheSafeAreaOfPortraitPhones) {
    for (Shape s : {Shape{"9:16", 1080, 1920}, Shape{"9:19.5", 1080, 2340}, Shape{"3:4", 1536, 2048},
                    Shape{"360x640", 360, 640}}) {
        GameWorld game;
        game.ctx.Get<eng::Screen>().SetResolution(s.width, s.height, false);
        game.Store().SetInt("tutorial_done", 1);
        game.LoadMainScene();
        ASSERT_TRUE(game.RunUntil([] { return GMgr::Instance() && !GMgr::Instance()->IsLoading(); }, 10.0f));
        game.RunSeconds(0.5f);
        UIMgr& ui = *UIMgr::Instance();
        // Show every phase's panel at once: none may leave the safe area.
        for (eng::Object* o : {&ui.phase1Panel->GetObject(), &ui.grindPanel->GetObject(),
                               ui.grindButton.Get(), &ui.phaseCannonPanel->GetObject(),
                               ui.phaseCannonBulletCountPanel.Get(), &ui.cannonDragToShootPanel->GetObject()})
            o->SetActive(true);
        game.Frame();
        // A notch takes about 5 % of a tall phone's height, the home indicator about 3 %.
        const float h = static_cast<float>(s.height);
        const float top = s.height * 9 > s.width * 17 ? 0.05f * h : 0.02f * h;
        const float bottom = s.height * 9 > s.width * 17 ? 0.03f * h : 0.01f * h;
        eng::Transform& canvas = ui.mainCanvas->GetTransform();
        ExpectInside(canvas, canvas.GetObject().Name(), static_cast<float>(s.width), h, top, bottom, s.name);

        if (s.width == 360) {
            // The smallest label of the HUD, drawn on the smallest screen.
            const float scale = ui.mainCanvas->ScaleFactor();
            for (eng::Text* t : canvas.GetObject().GetComponentsInChildren<eng::Text>(true))
                EXPECT_GE(t->fontSize * scale, 13.0f) << t->GetObject().Name() << " " << t->fontSize;
        }
    }
}

// Past the finish the grinder's banner and the dust panel are on the screen together: both whole,
// neither covering the other, on every portrait shape.
TEST(HudLayout, TheGrinderBannerAndTheDustPanelLieApart) {
    for (Shape s : {Shape{"9:16", 1080, 1920}, Shape{"9:19.5", 1080, 2340}, Shape{"3:4", 1536, 2048}}) {
        SCOPED_TRACE(s.name);
        test::PlayedLevel level(1);
        level.game.ctx.Get<eng::Screen>().SetResolution(s.width, s.height, false);
        level.StartRun();
        level.CrossFinish();
        ASSERT_EQ(level.Ui().CurrentPhase(), HudPhase::Grinder);
        eng::Transform* hint = level.Ui().grindPanel->GetTransform().Find("Hint");
        ASSERT_NE(hint, nullptr);
        const eng::Slider* fill = level.Finish().bowlProgressSlider.Get();
        ASSERT_NE(fill, nullptr);
        const eng::Transform* dust = fill->GetTransform().Parent();
        ASSERT_TRUE(hint->GetObject().ActiveInHierarchy());
        ASSERT_TRUE(dust->GetObject().ActiveInHierarchy());
        const eng::UiRect banner = hint->GetObject().GetComponent<eng::RectTransform>()->ScreenRect();
        const eng::UiRect panel = dust->GetObject().GetComponent<eng::RectTransform>()->ScreenRect();
        const eng::UiRect both = eng::Intersect(banner, panel);
        EXPECT_TRUE(both.w <= 0 || both.h <= 0)
            << "the banner (y " << banner.y << ".." << banner.y + banner.h << ") and the dust panel (y "
            << panel.y << ".." << panel.y + panel.h << ") overlap";
        for (const eng::UiRect& r : {banner, panel}) {
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.y + r.h, static_cast<float>(s.height));
        }
    }
}

// The plate as the main camera draws it: the screen rect around its meshes' corners.
eng::UiRect PlateOnScreen(PlayerController& player) {
    const eng::Camera* camera = eng::Camera::Main(player.Ctx());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::MeshRenderer* m : player.GetObject().GetComponentsInChildren<eng::MeshRenderer>()) {
        const eng::Vec3 lo = m->WorldBounds().Min(), hi = m->WorldBounds().Max();
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const eng::Vec3 s = camera->WorldToScreenPoint(p);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The start menu's "DRAG TO MOVE" lies clear of the plate it is about, on every portrait shape;
// the hand that shows the drag keeps to the plate's row below it.
TEST(HudLayout, TheDragHintLeavesThePlateInView) {
    for (Shape s : {Shape{"9:16", 1080, 1920}, Shape{"9:19.5", 1080, 2340}, Shape{"3:4", 1536, 2048}}) {
        SCOPED_TRACE(s.name);
        test::PlayedLevel level(1);
        level.game.ctx.Get<eng::Screen>().SetResolution(s.width, s.height, false);
        level.game.Frame();
        eng::Transform* title = level.Ui().menuPanel->GetTransform().Find("DragHint/Title");
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->GetObject().ActiveInHierarchy());
        PlayerController* player = level.Gm().Player.Get();
        ASSERT_NE(player, nullptr);
        const eng::UiRect plate = PlateOnScreen(*player);
        ASSERT_GT(plate.w, 0.0f);
        const eng::UiRect text = title->GetObject().GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_GT(text.y, plate.y + plate.h)
            << "the title (y " << text.y << ".." << text.y + text.h << ") over the plate (y " << plate.y
            << ".." << plate.y + plate.h << ")";
        EXPECT_LE(text.y + text.h, static_cast<float>(s.height));
    }
}

} // namespace
} // namespace Halvio
