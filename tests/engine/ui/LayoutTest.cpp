// Rect layout from anchors, pivot, anchored position and size delta; the canvas scale factor;
// the Transform kept on the pivot in screen pixels.
#include "UiTestScene.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// One row of the table: five inputs copied onto a child's RectTransform and the rect they must
// give. For "anchored at 25%" the anchor point is 0.25 * 1000 = 250, and half of the 100 width
// lies left of the pivot, so x is 200.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected; // in the parent's space (lower-left origin of a 1000 × 500 parent)
};

// Parent: 1000 × 500 with its lower-left corner at the origin of the space the rects are read in.
const LayoutCase kCases[] = {
    {"centred fixed size",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {400, 200, 200, 100}},
    {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 100}, {430, 180, 200, 100}},
    {"lower-left corner, pivot 0", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
    {"top-right corner, pivot 1", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 440, 100, 50}},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 500}},
    {"stretch with 20 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 960, 460}},
    {"top bar, stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 420, 1000, 80}},
    {"left column, pivot left", {0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {120, -100}, {40, 50, 120, 400}},
    {"anchored at 25%", {0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {200, 200, 100, 100}},
    {"pivot off-centre moves the rect",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.25f, 0.75f},
     {0, 0},
     {100, 100},
     {475, 175, 100, 100}},
};

// Carries no state of its own; it only ties the parameter type to the test, which runs once per
// row.
class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, RectMatchesAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    eng::test::Scene s;
    // The parent's lower-left corner sits at the canvas centre, so child rects read back in
    // parent-lower-left space by subtracting that corner.
    Object& parent = s.Element("Parent", {500, 250}, {1000, 500});
    // Position and size are left empty here because the row overwrites all five layout fields
    // below.
    Object& child = s.Element("Child", {}, {}, &parent);
    auto& rt = *child.GetComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;

    // Screen pixels are compared directly with expected values in UI units, which holds only while
    // the canvas scale is 1.
    UiRect screen = rt.ScreenRect();
    // The parent's centre is 500 right and 250 above the canvas centre, and half its size is the
    // same 500 and 250, so the two cancel out.
    Vec2 parentCorner = s.Centre();
    EXPECT_NEAR(screen.x - parentCorner.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(screen.y - parentCorner.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(screen.w, c.expected.w, 1e-3f) << c.name;
    EXPECT_NEAR(screen.h, c.expected.h, 1e-3f) << c.name;
    // The Transform sits on the pivot point, in screen pixels.
    Vec3 p = child.GetTransform().Position();
    // In the row with pivot {0.25, 0.75} this gives 475 + 25 = 500 and 175 + 75 = 250, the
    // parent's centre: with no anchored offset the pivot sits right on the anchor.
    EXPECT_NEAR(p.x, screen.x + screen.w * c.pivot.x, 1e-3f) << c.name;
    EXPECT_NEAR(p.y, screen.y + screen.h * c.pivot.y, 1e-3f) << c.name;
    // Offsets are the corners relative to their anchors.
    Vec2 lo{c.expected.x - 1000 * c.anchorMin.x, c.expected.y - 500 * c.anchorMin.y};
    // For "top-right corner, pivot 1" the anchor is at (1000, 500), so the lower-left offset is
    // 890 - 1000 = -110 and 440 - 500 = -60.
    EXPECT_NEAR(rt.OffsetMin().x, lo.x, 1e-3f) << c.name;
    EXPECT_NEAR(rt.OffsetMin().y, lo.y, 1e-3f) << c.name;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and each name must
// be unique within the suite. "anchored at 25%" becomes "anchored_at_25_", so two rows that differ
// only in punctuation would collide.
std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& p) {
    std::string n = p.param.name;
    // Works on the copy in n, by reference. The cast matters because isalnum is undefined for a
    // negative char.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// Without this line the TEST_P body has no rows to run on. A new row in kCases is picked up here
// by itself.
INSTANTIATE_TEST_SUITE_P(Rects, LayoutTable, ::testing::ValuesIn(kCases), CaseName);

TEST(Layout, OffsetsEditTheCornersAndKeepTheOtherCorner) {
    eng::test::Scene s;
    Object& o = s.Element("Panel", {0, 0}, {200, 100});
    auto& rt = *o.GetComponent<RectTransform>();
    // Set before the first rect is read, since changing the pivot moves the rect. Off-centre, it
    // makes the offset setters shift the anchored position by the right share: growing 50 to the
    // left must move it by -50 * 0.75 = -37.5, not by half.
    rt.pivot = {0.25f, 0.5f};
    UiRect before = rt.ScreenRect();
    rt.SetOffsetMin(rt.OffsetMin() - Vec2{50, 10});
    UiRect after = rt.ScreenRect();
    EXPECT_NEAR(after.x, before.x - 50, 1e-3f);
    EXPECT_NEAR(after.y, before.y - 10, 1e-3f);
    // Size and position have to change together here; if only one of them did, the right and top
    // edges would move too.
    EXPECT_NEAR(after.x + after.w, before.x + before.w, 1e-3f);
    EXPECT_NEAR(after.y + after.h, before.y + before.h, 1e-3f);
    // Now the opposite corner, measured against the already widened rect: the width goes from 250
    // to 280 and the left edge stays.
    rt.SetOffsetMax(rt.OffsetMax() + Vec2{30, 0});
    EXPECT_NEAR(rt.ScreenRect().x, after.x, 1e-3f);
    EXPECT_NEAR(rt.ScreenRect().w, after.w + 30, 1e-3f);
}

TEST(Layout, StretchInsetHoldsForAnyPivot) {
    eng::test::Scene s;
    Object& parent = s.Element("Parent", {0, 0}, {400, 300});
    Object& child = s.Element("Child", {}, {}, &parent);
    auto& rt = *child.GetComponent<RectTransform>();
    // One child is reused, so each Stretch has to replace the layout left by the previous pivot.
    for (Vec2 pivot : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{1, 0.3f}}) {
        rt.pivot = pivot;
        // Called after the pivot is set, as the anchored position depends on it. With pivot x = 1
        // an inset of 25 needs an anchored x of -25; with 0.5 it needs 0.
        rt.Stretch(25);
        UiRect r = rt.ScreenRect();
        UiRect p = parent.GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.x, p.x + 25, 1e-3f);
        EXPECT_NEAR(r.y, p.y + 25, 1e-3f);
        // The inset is taken from both sides: 400 - 2 * 25 = 350, and 300 - 2 * 25 = 250 for the
        // height.
        EXPECT_NEAR(r.w, 350, 1e-3f);
        EXPECT_NEAR(r.h, 250, 1e-3f);
    }
}

TEST(Layout, ChildrenFollowAParentThatResizes) {
    eng::test::Scene s;
    Object& parent = s.Element("Parent", {0, 0}, {400, 300});
    Object& child = s.Element("Child", {}, {}, &parent);
    auto& rt = *child.GetComponent<RectTransform>();
    rt.anchorMin = {1, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.sizeDelta = {50, 50};
    // The parent is changed by a plain field write after the child is set up, and no frame runs
    // afterwards, so the child's query has to notice the new size by itself.
    parent.GetComponent<RectTransform>()->sizeDelta = {600, 300};
    // Queried directly: the child's top-right corner follows the parent's.
    rt.Rect();
    Vec3 p = child.GetTransform().Position();
    // The parent stays centred, so its right edge is 600 / 2 = 300 from the centre and its top
    // 150. With pivot {1, 1} the child's own size of 50 plays no part.
    EXPECT_NEAR(p.x, s.Centre().x + 300, 1e-3f);
    EXPECT_NEAR(p.y, s.Centre().y + 150, 1e-3f);
}

TEST(Layout, MovingTheTransformMovesTheRect) {
    eng::test::Scene s;
    Object& o = s.Element("Coin", {0, 0}, {80, 80});
    // The reverse direction: the Transform is written and the frame that follows has to carry the
    // move back into anchoredPosition.
    o.GetTransform().SetPosition({100, 200, 0});
    s.Frames(1);
    auto& rt = *o.GetComponent<RectTransform>();
    EXPECT_NEAR(rt.anchoredPosition.x, 100 - s.Centre().x, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition.y, 200 - s.Centre().y, 1e-3f);
    // The pivot is in the middle, so the left edge is 100 - 80 / 2 = 60.
    EXPECT_NEAR(rt.ScreenRect().x, 60, 1e-3f);
    // Layout must not pull the Transform back to where the old anchored position had it.
    EXPECT_NEAR(o.GetTransform().Position().x, 100, 1e-3f);
}

TEST(Layout, LocalScaleAndRotationActOnTheScreenRect) {
    eng::test::Scene s;
    Object& o = s.Element("Badge", {0, 0}, {100, 50});
    o.GetTransform().SetLocalScale({2, 2, 1});
    UiRect r = o.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.w, 200, 1e-3f);
    EXPECT_NEAR(r.h, 100, 1e-3f);
    // The scale is reset first so that the next rect shows the rotation alone.
    o.GetTransform().SetLocalScale({1, 1, 1});
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    r = o.GetComponent<RectTransform>()->ScreenRect();
    // A quarter turn swaps the sides of the 100 x 50 rect. The looser tolerance leaves room for
    // rounding in the rotation.
    EXPECT_NEAR(r.w, 50, 1e-2f);
    EXPECT_NEAR(r.h, 100, 1e-2f);
}

// [SECTION] Canvas scale

struct ScaleCase {
    // Screen size in pixels, with the factor expected against a 1080 x 1920 reference.
    int w, h;
    float expected;
};

// At match 0.5 the factor is the geometric mean of the width and height ratios, so a screen twice
// as wide and half as high as the reference would still give 1.
TEST(CanvasScale, MatchesWidthAndHeightHalfwayOnALogScale) {
    const ScaleCase cases[] = {
        {1080, 1920, 1.0f},       {540, 960, 0.5f},
        {1440, 2560, 1.3333333f}, {1080, 2340, 1.1039701f}, // a tall phone: sqrt(1 * 2340/1920)
        {720, 1280, 0.6666667f},  {1920, 1080, 1.0f},       // landscape: sqrt(1920/1080 * 1080/1920)
        {1170, 2532, 1.1952597f},                           // sqrt(1170/1080 * 2532/1920)
    };
    for (const ScaleCase& c : cases) {
        // The formula is checked alone first, then through a live canvas of the same size; the two
        // agree only while the scene's canvas uses this reference and match.
        EXPECT_NEAR(Canvas::ComputeScaleFactor({float(c.w), float(c.h)}, {1080, 1920}, 0.5f), c.expected,
                    1e-5f)
            << c.w << "x" << c.h;
        eng::test::Scene s(c.w, c.h);
        EXPECT_NEAR(s.canvas->ScaleFactor(), c.expected, 1e-5f) << c.w << "x" << c.h;
        // The canvas covers the screen exactly: its rect in UI units times the factor.
        s.Frames(1);
        // At 540 x 960 the canvas is 1080 x 1920 units, and times 0.5 that is the screen again.
        UiRect r = s.canvas->Rect().ScreenRect();
        EXPECT_NEAR(r.x, 0, 1e-2f);
        EXPECT_NEAR(r.y, 0, 1e-2f);
        EXPECT_NEAR(r.w, c.w, 1e-2f);
        EXPECT_NEAR(r.h, c.h, 1e-2f);
    }
    // Match 0 follows the width only, 1 the height only.
    EXPECT_NEAR(Canvas::ComputeScaleFactor({540, 1920}, {1080, 1920}, 0.0f), 0.5f, 1e-6f);
    // The height ratio is 1920 / 1920 = 1, and the width ratio of 0.5 must have no influence.
    EXPECT_NEAR(Canvas::ComputeScaleFactor({540, 1920}, {1080, 1920}, 1.0f), 1.0f, 1e-6f);
}

TEST(CanvasScale, ElementsScaleWithTheScreen) {
    // Half the reference in both directions, so the factor is exactly 0.5.
    eng::test::Scene s(540, 960);
    Object& o = s.Element("Button", {200, -100}, {300, 120});
    s.Frames(1);
    UiRect r = o.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.w, 150, 1e-3f);
    EXPECT_NEAR(r.h, 60, 1e-3f);
    Vec3 p = o.GetTransform().Position();
    // The screen centre is (270, 480) in pixels, and the anchored offset of (200, -100) units is
    // halved before it is added.
    EXPECT_NEAR(p.x, 270 + 100, 1e-3f);
    EXPECT_NEAR(p.y, 480 - 50, 1e-3f);
}

TEST(CanvasScale, FollowsAResolutionChange) {
    eng::test::Scene s(1080, 1920);
    Object& o = s.Element("Corner", {}, {100, 100});
    auto& rt = *o.GetComponent<RectTransform>();
    // Anchors and pivot in the top-right corner put the Transform on the screen's own corner, so
    // its position reads as the screen size.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    s.Frames(1);
    s.screen->SetResolution(540, 960, false);
    // The frame lets the canvas take up the new resolution before positions are read.
    s.Frames(1);
    EXPECT_NEAR(o.GetTransform().Position().x, 540, 1e-3f);
    EXPECT_NEAR(o.GetTransform().Position().y, 960, 1e-3f);
    EXPECT_NEAR(rt.ScreenRect().w, 50, 1e-3f);
}

} // namespace
