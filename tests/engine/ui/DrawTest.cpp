// What the canvases hand the renderer: quads in screen pixels, in draw order, with the groups'
// alpha, nine-slices, fills and mask clipping.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace eng;

namespace {

// The screen box of quad `q` in the batch.
UiRect QuadBox(const SpriteBatch& b, int q) {
    const auto& v = b.Vertices();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const SpriteVertex& p = v[static_cast<size_t>(q * 4 + i)];
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(Draw, NestedCanvasGroupsMultiplyTheirAlpha) {
    eng::test::Scene s;
    Object& outer = s.Element("Outer", {0, 0}, {500, 500});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    Object& inner = s.Element("Inner", {0, 0}, {400, 400}, &outer);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& img = s.ImageAt("Icon", {0, 0}, {100, 100}, &inner);
    img.color = {1, 0, 0, 1};
    SpriteBatch batch;
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 1);
    const SpriteVertex& v = batch.Vertices()[0];
    EXPECT_EQ(v.a, 64); // 0.25 of 255, rounded
    EXPECT_EQ(v.r, 255);
    // A group that ignores its parents starts afresh.
    inner.GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    batch.Clear();
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 1);
    EXPECT_EQ(batch.Vertices()[0].a, 128);
    // Alpha 0 draws nothing at all.
    outer.GetComponent<CanvasGroup>()->alpha = 0.0f;
    inner.GetComponent<CanvasGroup>()->ignoreParentGroups = false;
    batch.Clear();
    s.ui->BuildDrawList(batch);
    EXPECT_EQ(batch.QuadCount(), 0);
}

TEST(Draw, HierarchyOrderIsDrawOrderAndCanvasesSortBySortOrder) {
    eng::test::Scene s;
    Image& a = s.ImageAt("A", {0, 0}, {10, 10});
    Image& b = s.ImageAt("B", {100, 0}, {10, 10});
    Image& child = s.ImageAt("AChild", {0, 100}, {10, 10}, &a.GetObject());
    (void)b;
    (void)child;
    Object& topCanvas = s.ctx.GetWorld().CreateObject("Top");
    topCanvas.AddComponent<Canvas>().sortOrder = 1;
    s.ImageAt("T", {200, 0}, {10, 10}, &topCanvas);
    SpriteBatch batch;
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 4);
    // A, then its child, then B (the next sibling), then the higher canvas.
    EXPECT_NEAR(QuadBox(batch, 0).Center().x - s.Centre().x, 0, 1e-3f);
    EXPECT_NEAR(QuadBox(batch, 1).Center().y - s.Centre().y, 100, 1e-3f);
    EXPECT_NEAR(QuadBox(batch, 2).Center().x - s.Centre().x, 100, 1e-3f);
    EXPECT_NEAR(QuadBox(batch, 3).Center().x - s.Centre().x, 200, 1e-3f);
    s.canvas->sortOrder = 2;
    batch.Clear();
    s.ui->BuildDrawList(batch);
    EXPECT_NEAR(QuadBox(batch, 0).Center().x - s.Centre().x, 200, 1e-3f);
    // An inactive object hides its subtree.
    a.GetObject().SetActive(false);
    batch.Clear();
    s.ui->BuildDrawList(batch);
    EXPECT_EQ(batch.QuadCount(), 2);
}

TEST(Draw, SlicedImageKeepsCornersAndStretchesTheMiddle) {
    eng::test::Scene s;
    Image& panel = s.ImageAt("Panel", {0, 0}, {400, 200});
    panel.sprite = s.ui->Sprites().RoundedPanel(32);
    panel.type = Image::Type::Sliced;
    SpriteBatch batch;
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 9);
    float border = panel.sprite.border.x;
    UiRect corner = QuadBox(batch, 0);
    EXPECT_NEAR(corner.w, border, 1e-3f);
    EXPECT_NEAR(corner.h, border, 1e-3f);
    UiRect middle = QuadBox(batch, 4);
    EXPECT_NEAR(middle.w, 400 - 2 * border, 1e-3f);
    EXPECT_NEAR(middle.h, 200 - 2 * border, 1e-3f);
    // Smaller than its borders: the borders shrink to fit instead of overlapping.
    panel.Rect().sizeDelta = {40, 40};
    panel.borderScale = 1.0f;
    batch.Clear();
    s.ui->BuildDrawList(batch);
    float covered = 0;
    for (int q = 0; q < batch.QuadCount(); ++q)
        covered += QuadBox(batch, q).w * QuadBox(batch, q).h;
    EXPECT_NEAR(covered, 40 * 40, 1e-2f);
}

TEST(Draw, FilledImagesCoverTheirShareOfTheRect) {
    struct FillCase {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
    };
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.25f},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.6f},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.125f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.5f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Left, 0.8f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, 1.0f},
    };
    for (const FillCase& c : cases) {
        eng::test::Scene s;
        Image& img = s.ImageAt("Ring", {0, 0}, {200, 100});
        img.type = Image::Type::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        SpriteBatch batch;
        s.ui->BuildDrawList(batch);
        // Area of every quad (triangles are quads with a doubled corner), by the shoelace formula.
        double area = 0;
        for (int q = 0; q < batch.QuadCount(); ++q) {
            const SpriteVertex* v = &batch.Vertices()[static_cast<size_t>(q * 4)];
            double a = 0;
            for (int i = 0; i < 4; ++i)
                a += double(v[i].x) * v[(i + 1) % 4].y - double(v[(i + 1) % 4].x) * v[i].y;
            area += std::fabs(a) * 0.5;
        }
        // Radial sweeps in a non-square rect are even in the rect's own (stretched) angle space, so
        // the area share is exact at these amounts (multiples of an eighth, symmetric origins) and
        // close at 0.8.
        double tolerance = c.amount == 0.8f ? 0.02 : 1e-3;
        EXPECT_NEAR(area / (200.0 * 100.0), c.amount, tolerance) << int(c.method) << " " << c.amount;
        if (c.method == Image::FillMethod::Horizontal) {
            UiRect box = QuadBox(batch, 0);
            float left = s.Centre().x - 100;
            float edge = c.origin == Image::FillOrigin::Left ? box.x : box.x + box.w;
            EXPECT_NEAR(edge, c.origin == Image::FillOrigin::Left ? left : left + 200, 1e-3f);
        }
    }
}

TEST(Draw, RectMaskClipsQuadsAndTheirTouches) {
    eng::test::Scene s;
    Object& viewport = s.Element("Viewport", {0, 0}, {400, 400});
    viewport.AddComponent<RectMask2D>();
    Image& inside = s.ImageAt("Half", {200, 0}, {400, 100}, &viewport); // sticks out on the right
    auto& button = inside.GetObject().AddComponent<Button>();
    SpriteBatch batch;
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 1);
    UiRect box = QuadBox(batch, 0);
    EXPECT_NEAR(box.x, s.Centre().x, 1e-3f);
    EXPECT_NEAR(box.x + box.w, s.Centre().x + 200, 1e-3f);
    // The clipped uvs stop halfway along the texture.
    float maxU = 0;
    for (int i = 0; i < 4; ++i)
        maxU = std::max(maxU, batch.Vertices()[static_cast<size_t>(i)].u);
    EXPECT_NEAR(maxU, 0.5f, 1e-4f);
    // A tap on the part outside the mask misses.
    s.Click(s.At({350, 0}));
    EXPECT_EQ(button.ClickCount(), 0);
    s.Click(s.At({150, 0}));
    EXPECT_EQ(button.ClickCount(), 1);
}

TEST(Draw, RotatedAndScaledElementsDrawThroughTheirTransform) {
    eng::test::Scene s(540, 960); // canvas scale 0.5
    Image& img = s.ImageAt("Tilted", {0, 0}, {200, 100});
    img.GetTransform().SetLocalEulerAngles({0, 0, 90});
    SpriteBatch batch;
    s.ui->BuildDrawList(batch);
    ASSERT_EQ(batch.QuadCount(), 1);
    UiRect box = QuadBox(batch, 0);
    EXPECT_NEAR(box.w, 50, 1e-2f);
    EXPECT_NEAR(box.h, 100, 1e-2f);
    EXPECT_NEAR(box.Center().x, 270, 1e-2f);
    EXPECT_NEAR(box.Center().y, 480, 1e-2f);
}

TEST(Draw, ProceduralPicturesHaveSoftEdgesAndSolidCentres) {
    TexturePtr panel = UiSprites::MakeRoundedRect(68, 32);
    auto alphaAt = [](const Texture& t, int x, int y) {
        return t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(*panel, 34, 34), 255);
    EXPECT_EQ(alphaAt(*panel, 0, 0), 0);    // the rounded-off corner
    EXPECT_GT(alphaAt(*panel, 34, 1), 200); // a straight edge is solid right up to it
    TexturePtr circle = UiSprites::MakeCircle(64);
    EXPECT_EQ(alphaAt(*circle, 32, 32), 255);
    EXPECT_EQ(alphaAt(*circle, 2, 2), 0);
    int edge = alphaAt(*circle, 0, 32);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    TexturePtr shadow = UiSprites::MakeSoftShadow(160, 32, 32);
    EXPECT_GT(alphaAt(*shadow, 80, 80), alphaAt(*shadow, 80, 20));
    EXPECT_GT(alphaAt(*shadow, 80, 20), alphaAt(*shadow, 80, 2));
}

} // namespace
