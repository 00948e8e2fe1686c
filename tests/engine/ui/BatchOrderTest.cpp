// The draw list groups graphics by texture where that cannot change the picture: graphics that do
// not overlap on screen may swap places, so a screen of panels with labels on them draws as one
// draw of panels and one of labels; of two that overlap, the earlier one always stays below.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace eng;

namespace {

struct DrawnQuad {
    UiRect box;
    const Texture* texture;
    uint8_t red;
};

// The quads in the order they draw, with the texture of the draw each belongs to.
std::vector<DrawnQuad> Drawn(const SpriteBatch& b) {
    std::vector<DrawnQuad> out;
    for (const SpriteDraw& d : b.Draws())
        for (uint32_t q = d.firstQuad; q < d.firstQuad + d.quadCount; ++q) {
            const SpriteVertex* v = &b.Vertices()[static_cast<size_t>(q) * 4];
            float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
            for (int i = 1; i < 4; ++i) {
                x0 = std::min(x0, v[i].x);
                y0 = std::min(y0, v[i].y);
                x1 = std::max(x1, v[i].x);
                y1 = std::max(y1, v[i].y);
            }
            out.push_back({UiRect::FromMinMax({x0, y0}, {x1, y1}), d.texture.get(), v[0].r});
        }
    return out;
}

struct Textured {
    eng::test::Scene s;
    TexturePtr panel = UiSprites::MakeRoundedRect(68, 32);
    TexturePtr dot = UiSprites::MakeCircle(64);
    // A 100 × 100 image at `pos` (from the screen centre) with `red` as its red byte.
    Image& Add(const char* name, Vec2 pos, const TexturePtr& texture, uint8_t red, Vec2 size = {100, 100},
               Object* parent = nullptr) {
        Image& img = s.ImageAt(name, pos, size, parent);
        img.sprite = Sprite::FromTexture(texture);
        img.color = {red / 255.0f, 0, 0, 1};
        return img;
    }
    std::vector<DrawnQuad> Build(int expectedDraws) {
        batch.Clear();
        s.ui->BuildDrawList(batch);
        EXPECT_EQ(static_cast<int>(batch.Draws().size()), expectedDraws);
        return Drawn(batch);
    }
    SpriteBatch batch;
};

std::vector<int> Reds(const std::vector<DrawnQuad>& quads) {
    std::vector<int> r;
    for (const DrawnQuad& q : quads)
        r.push_back(q.red);
    return r;
}

TEST(UiBatching, PanelsWithLabelsDrawAsOneDrawOfPanelsAndOneOfLabels) {
    Textured t;
    // Three panels side by side, each with a dot on it, in the hierarchy order panel, dot, ...
    for (int i = 0; i < 3; ++i) {
        Image& p =
            t.Add("Panel", {-300.0f + 300.0f * i, 0}, t.panel, static_cast<uint8_t>(10 + i), {200, 200});
        t.Add("Dot", {0, 0}, t.dot, static_cast<uint8_t>(20 + i), {100, 100}, &p.GetObject());
    }
    auto quads = t.Build(2);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(Reds(quads), (std::vector<int>{10, 11, 12, 20, 21, 22}));
    EXPECT_EQ(quads[0].texture, t.panel.get());
    EXPECT_EQ(quads[3].texture, t.dot.get());
    // Every quad is where it was, unchanged: the second dot on the second panel.
    EXPECT_FLOAT_EQ(quads[4].box.x, 540 - 50);
    EXPECT_FLOAT_EQ(quads[4].box.w, 100);
    EXPECT_FLOAT_EQ(quads[1].box.x, 540 - 100);
    EXPECT_FLOAT_EQ(quads[1].box.w, 200);
}

TEST(UiBatching, OverlappingGraphicsKeepTheirOrder) {
    struct Case {
        const char* what;
        std::vector<Vec2> positions; // of images alternating panel, dot, panel, ... textures
        std::vector<int> drawnReds;  // reds are 1, 2, 3, ... in hierarchy order
        int draws;
    };
    const Case cases[] = {
        // Each overlaps the one before: nothing may move.
        {"a chain", {{0, 0}, {50, 0}, {100, 0}, {150, 0}}, {1, 2, 3, 4}, 4},
        // Touching edges count as overlapping.
        {"edge to edge", {{0, 0}, {100, 0}, {200, 0}}, {1, 2, 3}, 3},
        // The third (a panel) overlaps only the first panel: it joins it below the dot.
        {"a panel beside a dot", {{0, 0}, {0, 300}, {50, 0}}, {1, 3, 2}, 2},
        // The third overlaps the dot: it must stay above it.
        {"a panel over a dot", {{0, 0}, {0, 300}, {0, 350}}, {1, 2, 3}, 3},
        {"apart", {{-400, 0}, {-200, 0}, {0, 0}, {200, 0}, {400, 0}}, {1, 3, 5, 2, 4}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Textured t;
        for (size_t i = 0; i < c.positions.size(); ++i)
            t.Add("Image", c.positions[i], i % 2 == 0 ? t.panel : t.dot, static_cast<uint8_t>(i + 1));
        auto quads = t.Build(c.draws);
        EXPECT_EQ(Reds(quads), c.drawnReds);
    }
}

TEST(UiBatching, ATextOverAPanelStaysOnTopWhenAnotherPanelJoinsTheFirst) {
    Textured t;
    Image& first = t.Add("First", {-250, 0}, t.panel, 1, {400, 200});
    Text& label = t.s.Element("Label", {0, 0}, {300, 100}, &first.GetObject()).AddComponent<Text>();
    label.text = "Play";
    label.color = {5 / 255.0f, 0, 0, 1};
    t.Add("Second", {250, 0}, t.panel, 2, {400, 200});
    t.batch.Clear();
    t.s.ui->BuildDrawList(t.batch);
    auto quads = Drawn(t.batch);
    ASSERT_GE(quads.size(), 3u);
    // Both panels first (one draw), then the glyphs, which all sit over the first panel.
    EXPECT_EQ(quads[0].red, 1);
    EXPECT_EQ(quads[1].red, 2);
    for (size_t i = 2; i < quads.size(); ++i) {
        EXPECT_EQ(quads[i].red, 5);
        EXPECT_LT(quads[i].box.x + quads[i].box.w, 540);
    }
    EXPECT_EQ(t.batch.Draws().size(), 2u);
}

} // namespace
