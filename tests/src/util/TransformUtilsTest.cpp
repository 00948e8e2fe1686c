/*
 * Checks the conversions between screen percentages and world or canvas sizes, and the safe area
 * of tall screens. View builds a headless engine with an orthographic main camera and a
 * ScreenUtils that measures it; the static functions of TransformUtils then read those measures
 * without being given a view. The measures belong to the current engine context, so a test sets up
 * its View before it converts anything. The canvas and safe area tests also need a canvas refresh
 * or an engine frame before they read a rectangle on the screen.
 */
#include "src/util/TransformUtils.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/util/SafeArea.h"
#include "src/util/ScreenUtils.h"
#include "tests/harness/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace Halvio {
namespace {

// A headless world of `width` × `height` pixels whose main camera is orthographic with the given
// size, measured by a ScreenUtils as a scene start would.
struct View {
    // The camera gets its tag and its size before ScreenUtils is added, because tests read the
    // measures straight after construction, with no frame run in between.
    View(int width, int height, float orthographicSize = 5.0f) : engine(Options(width, height)) {
        eng::Object& cam = engine.World().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = orthographicSize;
        engine.World().CreateObject("ScreenUtils").AddComponent<ScreenUtils>();
    }
    // Static because it is called in the constructor's initializer list, before any member exists.
    static eng::test::HeadlessOptions Options(int width, int height) {
        eng::test::HeadlessOptions o;
        o.width = width;
        o.height = height;
        return o;
    }
    eng::test::HeadlessEngine engine;
    // Points into the engine's world, so it is valid only as long as the engine.
    eng::Camera* camera = nullptr;
};

TEST(TransformUtils, ConversionsFollowTheMeasuredView) {
    View s(500, 1000); // aspect 0.5 with an orthographic size of 5: W = 5, H = 10
    EXPECT_EQ(ScreenUtils::MainCamera(), s.camera);
    EXPECT_FLOAT_EQ(ScreenUtils::ASPECT_RATIO(), 0.5f);
    EXPECT_FLOAT_EQ(TransformUtils::ScreenWidth(), 5.0f);
    EXPECT_FLOAT_EQ(TransformUtils::ScreenHeight(), 10.0f);

    struct Row {
        float xPercent, yPercent;
        eng::Vec2 world;
    };
    // A position is (percent / 100 - 0.5) times the view size, with 0 at the centre: 25% of W = 5
    // gives -0.25 * 5 = -1.25. Percentages outside 0 to 100 are not clamped and give points off
    // the screen.
    for (Row r : {Row{50, 50, {0, 0}}, Row{0, 0, {-2.5f, -5}}, Row{100, 100, {2.5f, 5}}, Row{150, 50, {5, 0}},
                  Row{-50, 150, {-5, 10}}, Row{25, 75, {-1.25f, 2.5f}}}) {
        SCOPED_TRACE(::testing::Message() << r.xPercent << ", " << r.yPercent);
        const eng::Vec2 p = TransformUtils::PercentToXY(r.xPercent, r.yPercent);
        EXPECT_FLOAT_EQ(p.x, r.world.x);
        EXPECT_FLOAT_EQ(p.y, r.world.y);
        EXPECT_FLOAT_EQ(TransformUtils::XToPercent(p.x), r.xPercent) << "the way back";
        EXPECT_FLOAT_EQ(TransformUtils::YToPercent(p.y), r.yPercent);
    }
    // Sizes have no centre offset.
    EXPECT_FLOAT_EQ(TransformUtils::WidthToPercent(2.5f), 50.0f);
    EXPECT_FLOAT_EQ(TransformUtils::HeightToPercent(2.5f), 25.0f);
    // 20% of W = 5 is 1 and 20% of H = 10 is 2.
    EXPECT_FLOAT_EQ(TransformUtils::PercentToScale(20, 20).x, 1.0f);
    EXPECT_FLOAT_EQ(TransformUtils::PercentToScale(20, 20).y, 2.0f);
    EXPECT_FLOAT_EQ(TransformUtils::XToPercent(0, 8), 50.0f);
    EXPECT_FLOAT_EQ(TransformUtils::XToPercent(2, 8), 75.0f) << "against the given width, not W";
    EXPECT_FLOAT_EQ(TransformUtils::YToPercent(-4, 8), 0.0f);

    // The instance forms on ScreenUtils agree.
    ScreenUtils& su = s.engine.World().CreateObject("Another").AddComponent<ScreenUtils>();
    // The second ScreenUtils measures the same camera, so its results match the static ones.
    EXPECT_FLOAT_EQ(su.PercentToXY(150, 50).x, 5.0f);
    EXPECT_FLOAT_EQ(su.HeightToPercent(5), 50.0f);
}

TEST(TransformUtils, NothingIsMeasuredBeforeAScreenUtilsAndEachContextHasItsOwn) {
    {
        // The inner scope ends this engine before the next one starts, so a measure of 5 that
        // outlived its context would show up below.
        View s(500, 1000);
        EXPECT_FLOAT_EQ(TransformUtils::ScreenWidth(), 5.0f);
    }
    eng::test::HeadlessEngine fresh;
    EXPECT_EQ(ScreenUtils::MainCamera(), nullptr);
    EXPECT_FLOAT_EQ(ScreenUtils::orthographicSize(), 0.0f);
    EXPECT_FLOAT_EQ(TransformUtils::PercentToX(80), 0.0f);
    EXPECT_FLOAT_EQ(TransformUtils::XToPercent(3), 0.0f) << "no division by a zero width";
}

TEST(TransformUtils, SettingAPercentageMovesOnlyTheAxesNamed) {
    View s(500, 1000);
    eng::Object& o = s.engine.World().CreateObject("Coin");
    o.GetTransform().SetPosition({1, 2, 7});
    eng::MeshRenderer& c = o.AddComponent<eng::MeshRenderer>();
    // A reference, so each check sees the latest position. The calls build on one another: y stays
    // 2 after the first, and x stays 2.5 after the second.
    const eng::Transform& t = o.GetTransform();
    TransformUtils::SetPercentX(c, 100);
    EXPECT_EQ(t.Position(), (eng::Vec3{2.5f, 2, 7}));
    TransformUtils::SetPercentY(c, 0);
    EXPECT_EQ(t.Position(), (eng::Vec3{2.5f, -5, 7}));
    TransformUtils::SetPercentXY(c, 50, 75);
    EXPECT_EQ(t.Position(), (eng::Vec3{0, 2.5f, 7}));
    EXPECT_FLOAT_EQ(TransformUtils::XInPercent(c), 50.0f);
    EXPECT_FLOAT_EQ(TransformUtils::YInPercent(c), 75.0f);
}

TEST(TransformUtils, RendererSizesAreLocalScalesOverTheMeshExtent) {
    View s(500, 1000); // W = 5, H = 10
    eng::Object& o = s.engine.World().CreateObject("Sprite");
    auto& r = o.AddComponent<eng::MeshRenderer>(eng::Primitives::Quad(2.0f, 0.5f), nullptr);
    // The depth scale differs from the other two so that a size setter overwriting it would be
    // noticed.
    o.GetTransform().SetLocalScale({1, 1, 3});

    TransformUtils::SetPercentWidth(r, 40); // 2 world units over a mesh 2 wide
    EXPECT_FLOAT_EQ(TransformUtils::GetWidth(r), 1.0f);
    TransformUtils::SetPercentHeight(r, 10); // 1 world unit over a mesh 0.5 high
    EXPECT_FLOAT_EQ(TransformUtils::GetHeight(r), 2.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().z, 3.0f);
    // The way back multiplies scale by mesh extent: 1 * 2 = 2 world units, which is 40% of W = 5.
    EXPECT_NEAR(TransformUtils::WidthInPercent(r), 40.0f, 1e-4f);
    EXPECT_NEAR(TransformUtils::HeightInPercent(r), 10.0f, 1e-4f);

    auto& empty = s.engine.World().CreateObject("NoMesh").AddComponent<eng::MeshRenderer>();
    EXPECT_FLOAT_EQ(TransformUtils::PercentToWidth(empty, 50), 0.0f) << "no mesh, no division by zero";
}

// A percentage of the screen covers that share of the pixels on every phone shape, whatever the
// canvas scale the shape gives.
TEST(TransformUtils, UiPercentagesCoverTheirShareOfTheScreenAtEveryShape) {
    struct Row {
        const char* shape;
        int width, height;
    };
    for (Row r : {Row{"9:16", 540, 960}, Row{"9:19.5", 1080, 2340}, Row{"3:4", 768, 1024}}) {
        SCOPED_TRACE(r.shape);
        View s(r.width, r.height);
        eng::Object& canvasObject = s.engine.World().CreateObject("Canvas");
        canvasObject.AddComponent<eng::RectTransform>();
        eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
        eng::Object& panel = s.engine.World().CreateObject("Panel");
        panel.GetTransform().SetParent(&canvasObject.GetTransform(), false);
        auto& rt = panel.AddComponent<eng::RectTransform>();
        // The canvas is refreshed once its size and the panel are in place, before any conversion
        // depends on its scale.
        canvas.Refresh();

        // These two conversions answer in screen pixels: for 540 × 960, half the width is 270 and
        // a tenth of the height is 96.
        EXPECT_FLOAT_EQ(TransformUtils::PercentToWidth(rt, 50), r.width / 2.0f);
        EXPECT_FLOAT_EQ(TransformUtils::GetPercentSize(rt, 10, 10).y, r.height / 10.0f);
        TransformUtils::SetPercentSize(rt, 80, 25);
        // The new size reaches the screen rectangle through another refresh. At 540 × 960 the
        // panel should then cover 432 × 240 pixels.
        canvas.Refresh();
        const eng::UiRect onScreen = rt.ScreenRect();
        EXPECT_NEAR(onScreen.w, r.width * 0.8f, 0.01f);
        EXPECT_NEAR(onScreen.h, r.height * 0.25f, 0.01f);
        // SetWidth takes no percentage: the value goes into sizeDelta unchanged.
        TransformUtils::SetWidth(rt, 10);
        EXPECT_FLOAT_EQ(rt.sizeDelta.x, 10.0f);
    }
}

TEST(SafeArea, TallPhonesLoseTheirCutOutsAndOthersKeepTheWholeScreen) {
    struct Row {
        const char* shape;
        eng::Vec2 pixels;
        eng::UiRect safe;
    };
    // The rectangles are measured from the bottom edge. For 2340 pixels of height the bottom loses
    // 3.5% (81.9) and the top 5.5% (128.7), leaving 2129.4. A screen without any size must give an
    // empty rectangle, not a division by zero.
    for (Row r :
         {Row{"9:16", {1080, 1920}, {0, 0, 1080, 1920}}, Row{"3:4", {1536, 2048}, {0, 0, 1536, 2048}},
          Row{"9:19.5", {1080, 2340}, {0, 81.9f, 1080, 2340 - 81.9f - 128.7f}},
          Row{"landscape", {1920, 1080}, {0, 0, 1920, 1080}}, Row{"no screen", {0, 0}, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(r.shape);
        const eng::UiRect got = SafeArea::Of(r.pixels);
        EXPECT_NEAR(got.x, r.safe.x, 0.01f);
        EXPECT_NEAR(got.y, r.safe.y, 0.01f);
        EXPECT_NEAR(got.w, r.safe.w, 0.01f);
        EXPECT_NEAR(got.h, r.safe.h, 0.01f);
    }
}

TEST(SafeArea, TheFitterKeepsItsRectangleOnTheSafeAreaAsTheScreenChanges) {
    View s(1080, 2340);
    eng::Object& canvasObject = s.engine.World().CreateObject("Canvas");
    canvasObject.AddComponent<eng::RectTransform>();
    canvasObject.AddComponent<eng::Canvas>();
    eng::Object& area = s.engine.World().CreateObject("Safe");
    area.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    auto& rt = area.AddComponent<eng::RectTransform>();
    area.AddComponent<SafeAreaFitter>();
    // The fitter does its work during a frame, so one has to run before the rectangle is read.
    s.engine.RunFrames(1);
    EXPECT_NEAR(rt.ScreenRect().y, 2340 * SafeArea::kBottomInsetShare, 0.5f);
    EXPECT_NEAR(rt.ScreenRect().y + rt.ScreenRect().h, 2340 * (1 - SafeArea::kTopInsetShare), 0.5f);

    // 540 × 960 is 9:16, a shape without insets, so the fitter has to drop the ones it applied
    // before and fill the whole height.
    s.engine.Ctx().Get<eng::Screen>().SetResolution(540, 960, false);
    s.engine.RunFrames(1);
    EXPECT_NEAR(rt.ScreenRect().y, 0, 0.5f);
    EXPECT_NEAR(rt.ScreenRect().h, 960, 0.5f);
}

TEST(TransformUtils, ContainsComponentComparesTheObjects) {
    View s(540, 960);
    eng::Object& a = s.engine.World().CreateObject("A");
    eng::Object& b = s.engine.World().CreateObject("B");
    auto& aRect = a.AddComponent<eng::RectTransform>();
    auto& aCamera = a.AddComponent<eng::Camera>();
    auto& bRect = b.AddComponent<eng::RectTransform>();
    // The null entry has to be skipped without being dereferenced: the search for bRect passes
    // aRect, which is on another object, and then reaches it.
    const std::vector<eng::RectTransform*> list{&aRect, nullptr};
    EXPECT_TRUE(TransformUtils::ContainsComponent(list, aCamera)) << "another component of the same object";
    EXPECT_FALSE(TransformUtils::ContainsComponent(list, bRect));
}

} // namespace
} // namespace Halvio
