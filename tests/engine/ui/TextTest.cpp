// Text layout with the bundled font: alignment, wrapping, line breaks, best fit, effects, and
// the atlas baked at the on-screen size.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace eng;

namespace {

FontPtr BundledFont() {
    static FontPtr font = [] {
        std::filesystem::path path = eng::test::SourceRoot().files / "fonts" / "Comfortaa-Bold.ttf";
        std::string error;
        FontPtr f = Font::LoadFile(path.string(), &error);
        EXPECT_TRUE(f) << "bundled font " << path << ": " << error;
        return f;
    }();
    return font;
}

UiRect Bounds(const TextLayoutResult& r) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : r.quads) {
        x0 = std::min(x0, q.rect.x);
        y0 = std::min(y0, q.rect.y);
        x1 = std::max(x1, q.rect.x + q.rect.w);
        y1 = std::max(y1, q.rect.y + q.rect.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct AlignCase {
    HAlign h;
    VAlign v;
};

TEST(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRectOnTheRightSide) {
    FontPtr font = BundledFont();
    ASSERT_TRUE(font);
    const Font::Atlas& atlas = font->AtlasFor(48);
    const UiRect rect{-300, -100, 600, 200};
    const AlignCase cases[] = {
        {HAlign::Left, VAlign::Top},    {HAlign::Center, VAlign::Top},    {HAlign::Right, VAlign::Top},
        {HAlign::Left, VAlign::Middle}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Middle},
        {HAlign::Left, VAlign::Bottom}, {HAlign::Center, VAlign::Bottom}, {HAlign::Right, VAlign::Bottom},
    };
    // Glyph ink may stick out of the pen's line by a bearing's width.
    const float slack = 4.0f;
    for (const AlignCase& c : cases) {
        TextLayoutSettings s;
        s.fontSize = 48;
        s.hAlign = c.h;
        s.vAlign = c.v;
        TextLayoutResult r;
        TextLayout::Run(atlas, "Level 12", rect, s, r);
        ASSERT_EQ(r.quads.size(), 7u); // the space has no quad
        EXPECT_EQ(r.lineCount, 1);
        UiRect b = Bounds(r);
        EXPECT_GE(b.x, rect.x - slack);
        EXPECT_LE(b.x + b.w, rect.x + rect.w + slack);
        EXPECT_GE(b.y, rect.y - slack);
        EXPECT_LE(b.y + b.h, rect.y + rect.h + slack);
        if (c.h == HAlign::Left) {
            EXPECT_NEAR(b.x, rect.x, slack);
        }
        if (c.h == HAlign::Right) {
            EXPECT_NEAR(b.x + b.w, rect.x + rect.w, slack);
        }
        if (c.h == HAlign::Center) {
            EXPECT_NEAR(b.Center().x, rect.Center().x, slack);
        }
        if (c.v == VAlign::Top) {
            EXPECT_GT(b.y, rect.Center().y);
        }
        if (c.v == VAlign::Bottom) {
            EXPECT_LT(b.y + b.h, rect.Center().y);
        }
        if (c.v == VAlign::Middle) {
            EXPECT_NEAR(b.Center().y, rect.Center().y, 48 * 0.25f);
        }
    }
}

TEST(TextLayoutTest, WrapsAtSpacesToStayInsideTheRect) {
    FontPtr font = BundledFont();
    ASSERT_TRUE(font);
    const Font::Atlas& atlas = font->AtlasFor(40);
    const UiRect rect{0, 0, 360, 400};
    TextLayoutSettings s;
    s.fontSize = 40;
    s.hAlign = HAlign::Left;
    s.vAlign = VAlign::Top;
    TextLayoutResult r;
    const std::string text = "Push every ball into the basket of its colour";
    TextLayout::Run(atlas, text, rect, s, r);
    EXPECT_GE(r.lineCount, 3);
    EXPECT_FALSE(r.overflows);
    for (const GlyphQuad& q : r.quads) {
        EXPECT_GE(q.rect.x, rect.x - 3);
        EXPECT_LE(q.rect.x + q.rect.w, rect.x + rect.w + 3);
        EXPECT_GE(q.rect.y, rect.y);
    }
    // Lines go down the rect in order and no word is split: each line starts left-aligned.
    int lines = r.lineCount;
    for (int li = 1; li < lines; ++li) {
        float prevY = 1e9f, y = 1e9f;
        for (const GlyphQuad& q : r.quads) {
            if (q.line == li - 1) prevY = std::min(prevY, q.rect.y);
            if (q.line == li) y = std::min(y, q.rect.y);
        }
        EXPECT_LT(y, prevY);
    }
    // Wrapping off: one line, wider than the rect, reported as overflowing.
    s.wrap = false;
    TextLayout::Run(atlas, text, rect, s, r);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_TRUE(r.overflows);
    // A word longer than the line breaks between letters rather than leaving the rect.
    s.wrap = true;
    TextLayout::Run(atlas, "Supercalifragilisticexpialidocious", {0, 0, 200, 400}, s, r);
    EXPECT_GE(r.lineCount, 3);
    for (const GlyphQuad& q : r.quads)
        EXPECT_LE(q.rect.x + q.rect.w, 203.0f);
}

TEST(TextLayoutTest, NewlinesAndUtf8) {
    FontPtr font = BundledFont();
    ASSERT_TRUE(font);
    const Font::Atlas& atlas = font->AtlasFor(32);
    TextLayoutSettings s;
    s.fontSize = 32;
    TextLayoutResult r;
    TextLayout::Run(atlas, "Très bien\nà bientôt", {0, 0, 1000, 400}, s, r);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.quads.size(), 16u); // 8 + 8 letters, accents as single glyphs
    EXPECT_TRUE(atlas.Has(0xE8));   // è
    // Malformed bytes read as one replacement each and do not derail the rest.
    std::string bad = "A\xC3";
    size_t i = 0;
    EXPECT_EQ(NextCodepoint(bad, i), uint32_t('A'));
    EXPECT_EQ(NextCodepoint(bad, i), 0xFFFDu);
    EXPECT_EQ(i, bad.size());
    std::string euro = "\xE2\x82\xAC";
    i = 0;
    EXPECT_EQ(NextCodepoint(euro, i), 0x20ACu);
}

TEST(TextComponent, BakesAtTheOnScreenSizeAndDrawsItsEffect) {
    eng::test::Scene s(540, 960); // scale 0.5: 64 UI units are 32 pixels
    s.ui->SetDefaultFont(BundledFont());
    Object& o = s.Element("Title", {0, 0}, {800, 200});
    auto& text = o.AddComponent<Text>();
    text.text = "Hi";
    text.fontSize = 64;
    text.Layout();
    SpriteBatch batch;
    s.ui->BuildDrawList(batch);
    EXPECT_EQ(batch.QuadCount(), 2);
    ASSERT_FALSE(batch.Draws().empty());
    EXPECT_NE(batch.Draws()[0].texture->name.find("@32"), std::string::npos)
        << batch.Draws()[0].texture->name;
    // A shadow adds one copy under the glyphs, an outline eight.
    text.effect = Text::Effect::Shadow;
    batch.Clear();
    s.ui->BuildDrawList(batch);
    EXPECT_EQ(batch.QuadCount(), 4);
    text.effect = Text::Effect::Outline;
    text.effectColor = {0, 0, 0, 1};
    batch.Clear();
    s.ui->BuildDrawList(batch);
    EXPECT_EQ(batch.QuadCount(), 18);
    // Fading the text fades its outline too (the outline quads come first).
    text.SetAlpha(0.5f);
    batch.Clear();
    s.ui->BuildDrawList(batch);
    EXPECT_EQ(batch.Vertices()[0].a, 128);
}

TEST(TextComponent, BestFitShrinksUntilTheTextFits) {
    eng::test::Scene s;
    s.ui->SetDefaultFont(BundledFont());
    Object& o = s.Element("Label", {0, 0}, {300, 60});
    auto& text = o.AddComponent<Text>();
    text.text = "Watch a video for 3 keys";
    text.fontSize = 60;
    text.wrap = false;
    text.bestFit = true;
    text.minFontSize = 10;
    const TextLayoutResult& r = text.Layout();
    EXPECT_LT(text.UsedFontSize(), 60.0f);
    EXPECT_GE(text.UsedFontSize(), 10.0f);
    EXPECT_FALSE(r.overflows);
    // Changing only the colour keeps the cached layout.
    const GlyphQuad first = r.quads.front();
    text.color = {1, 0, 0, 1};
    EXPECT_EQ(text.Layout().quads.front().rect, first.rect);
}

TEST(TextComponent, MissingFontFileIsAClearError) {
    std::string error;
    EXPECT_EQ(Font::LoadFile("/nonexistent/Nope.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Nope.ttf"), std::string::npos);
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "junk.ttf", &error), nullptr);
    EXPECT_NE(error.find("junk.ttf"), std::string::npos);
}

} // namespace
