// The per-frame layout pass does work only where something changed: a change made straight on a
// rect's public fields, by moving its Transform or by resizing the screen shows in the very next
// frame (where the Transforms are and what is drawn), lays out only the rects it affects, and a
// frame with nothing changed lays out nothing, however the pointer moves.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace eng;

namespace {

// The screen box of the first quad in the batch.
UiRect FirstQuadBox(const SpriteBatch& b) {
    const auto& v = b.Vertices();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i < 4 && i < v.size(); ++i) {
        x0 = std::min(x0, v[i].x);
        y0 = std::min(y0, v[i].y);
        x1 = std::max(x1, v[i].x);
        y1 = std::max(y1, v[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A 400 × 400 panel at the screen centre (540, 960) with a 100 × 100 icon in its upper-right
// corner (icon anchors and pivot at 1, 1).
struct Panel {
    eng::test::Scene s;
    Object& panel = s.Element("Panel", {0, 0}, {400, 400});
    RectTransform& panelRect = *panel.GetComponent<RectTransform>();
    Image& icon = s.ImageAt("Icon", {0, 0}, {100, 100}, &panel);
    RectTransform& iconRect = icon.Rect();
    Panel() {
        iconRect.SetAnchors({1, 1}, {1, 1});
        iconRect.pivot = {1, 1};
    }
};

struct Change {
    const char* what;
    std::function<void(Panel&)> apply;
    UiRect iconBox;       // on screen after the change
    Vec2 iconPivot;       // where the icon's Transform is then
    int64_t rectsLaidOut; // by the frame after the change
};

TEST(UiLayoutOnChange, ADirectChangeShowsNextFrameAndLaysOutOnlyWhatItAffects) {
    const Change changes[] = {
        {"panel size",
         [](Panel& p) {
             p.panelRect.sizeDelta = {600, 400};
         },
         {740, 1060, 100, 100},
         {840, 1160},
         2},
        {"panel position",
         [](Panel& p) {
             p.panelRect.anchoredPosition = {50, -20};
         },
         {690, 1040, 100, 100},
         {790, 1140},
         1},
        // The panel's rect moves relative to its pivot: the icon within it is laid out again.
        {"panel pivot",
         [](Panel& p) {
             p.panelRect.pivot = {0, 0};
         },
         {840, 1260, 100, 100},
         {940, 1360},
         2},
        {"panel anchors",
         [](Panel& p) {
             p.panelRect.SetAnchors({0, 0}, {0, 0});
         },
         {100, 100, 100, 100},
         {200, 200},
         1},
        {"panel stretched",
         [](Panel& p) { p.panelRect.Stretch(40); },
         {940, 1780, 100, 100},
         {1040, 1880},
         2},
        {"icon anchors",
         [](Panel& p) {
             p.iconRect.SetAnchors({0, 0}, {0, 0});
         },
         {240, 660, 100, 100},
         {340, 760},
         1},
        {"icon pivot",
         [](Panel& p) {
             p.iconRect.pivot = {0, 0};
         },
         {740, 1160, 100, 100},
         {740, 1160},
         1},
        {"icon size",
         [](Panel& p) {
             p.iconRect.sizeDelta = {50, 20};
         },
         {690, 1140, 50, 20},
         {740, 1160},
         1},
        {"panel Transform moved",
         [](Panel& p) {
             p.panel.GetTransform().SetPosition({600, 1000, 0});
         },
         {700, 1100, 100, 100},
         {800, 1200},
         1},
        // Half the reference size: the canvas scales to 0.5 and its root rect stays 1080 × 1920
        // units, so no rect changes; only the canvas's Transform does.
        {"screen resized",
         [](Panel& p) { p.s.screen->SetResolution(540, 960, false); },
         {320, 530, 50, 50},
         {370, 580},
         0},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Panel p;
        p.s.Frames(2);
        const int64_t settled = p.s.ui->LayoutCount();
        // Nothing changed: hovering and pressing over the panel lays nothing out.
        p.s.input->Script().MouseMove(p.s.At({0, 0})).Wait().Click(p.s.At({150, 150}));
        p.s.Frames(4);
        EXPECT_EQ(p.s.ui->LayoutCount(), settled);

        c.apply(p);
        p.s.Frames(1);
        EXPECT_EQ(p.s.ui->LayoutCount() - settled, c.rectsLaidOut);
        // The frame's own pass put the icon there: no query has laid anything out since.
        Vec3 at = p.icon.GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, c.iconPivot.x);
        EXPECT_FLOAT_EQ(at.y, c.iconPivot.y);
        SpriteBatch batch;
        p.s.ui->BuildDrawList(batch);
        ASSERT_EQ(batch.QuadCount(), 1);
        UiRect box = FirstQuadBox(batch);
        EXPECT_FLOAT_EQ(box.x, c.iconBox.x);
        EXPECT_FLOAT_EQ(box.y, c.iconBox.y);
        EXPECT_FLOAT_EQ(box.w, c.iconBox.w);
        EXPECT_FLOAT_EQ(box.h, c.iconBox.h);

        // Settled again: the next frames are free.
        const int64_t after = p.s.ui->LayoutCount();
        p.s.Frames(3);
        EXPECT_EQ(p.s.ui->LayoutCount(), after);
    }
}

TEST(UiLayoutOnChange, RectsThatBecomeActiveAreLaidOutWhereTheirParentIsNow) {
    Panel p;
    p.icon.GetObject().SetActive(false);
    p.s.Frames(2);
    // The panel grows while the icon is hidden; shown again, it sits in the new corner.
    p.panelRect.sizeDelta = {600, 600};
    p.s.Frames(1);
    p.icon.GetObject().SetActive(true);
    p.s.Frames(1);
    Vec3 corner = p.icon.GetTransform().Position();
    EXPECT_FLOAT_EQ(corner.x, 840);
    EXPECT_FLOAT_EQ(corner.y, 1260);

    // A rect created under an inactive parent is laid out when the parent first shows.
    Object& hidden = p.s.Element("Hidden", {0, 0}, {200, 200});
    hidden.SetActive(false);
    Image& late = p.s.ImageAt("Late", {0, 0}, {50, 50}, &hidden);
    late.Rect().SetAnchors({0, 0}, {0, 0});
    p.s.Frames(1);
    hidden.SetActive(true);
    p.s.Frames(1);
    Vec3 at = late.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 440);
    EXPECT_FLOAT_EQ(at.y, 860);
}

TEST(UiLayoutOnChange, ANestedCanvasDrawsWithItsParentUntilThatOneIsSwitchedOff) {
    eng::test::Scene s;
    Image& below = s.ImageAt("Below", {0, 0}, {100, 100});
    Object& inner = s.Element("Inner", {0, 0}, {300, 300});
    auto& innerCanvas = inner.AddComponent<Canvas>();
    innerCanvas.sortOrder = -5; // ignored while nested: it draws in its parent's hierarchy order
    Image& onInner = s.ImageAt("OnInner", {0, 0}, {20, 20}, &inner);
    below.color = {1, 0, 0, 1};
    onInner.color = {0, 1, 0, 1};
    s.Frames(1);
    ASSERT_EQ(s.ui->Canvases().size(), 1u);
    SpriteBatch batch;
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 2);
    EXPECT_EQ(batch.Vertices()[4].g, 255); // the nested canvas's graphic is on top

    // The outer canvas off: the inner one is a root now, drawn on its own.
    s.canvas->SetEnabled(false);
    s.Frames(1);
    ASSERT_EQ(s.ui->Canvases().size(), 1u);
    EXPECT_EQ(s.ui->Canvases()[0], &innerCanvas);
    batch.Clear();
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 1);
    EXPECT_EQ(batch.Vertices()[0].g, 255);
}

} // namespace
