// The overlay batch: what the UI draws in. Few draws (texture and clip runs), exact geometry.
#include "engine/render/SpriteBatch.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Queues quads into a SpriteBatch and reads back what it built, its draw list, quad count and
// vertices, with no GL context involved. The draw list shows where a run of quads is broken, and
// the vertices, four per quad in queue order, show positions, UVs and colour bytes. Texture size
// matters only to the nine-slice test, where borders in texels become UVs.
TexturePtr MakeTexture(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->rgba.assign(static_cast<size_t>(w * h * 4), 255);
    return t;
}

TEST(SpriteBatchTest, QuadsShareADrawUntilTextureOrClipChanges) {
    SpriteBatch b;
    TexturePtr atlas = MakeTexture(8, 8), other = MakeTexture(4, 4);
    b.DrawQuad(atlas, {0, 0, 10, 10});
    b.DrawQuad(atlas, {10, 0, 10, 10});
    b.DrawQuad(other, {20, 0, 10, 10});
    b.SetClipRect({0, 0, 50, 50});
    b.DrawQuad(other, {30, 0, 10, 10});
    b.DrawQuad(other, {40, 0, 10, 10});
    b.SetClipRect({0, 0, 20, 20});
    b.DrawQuad(other, {0, 0, 5, 5});
    b.ClearClipRect();
    b.DrawQuad(other, {0, 0, 5, 5});
    b.DrawQuad(atlas, {0, 0, 5, 5}, Color::Clear()); // invisible: dropped
    ASSERT_EQ(b.Draws().size(), 5u);
    // Seven visible quads make five runs: two with the atlas, one unclipped with the other
    // texture, two under the 50 x 50 clip, one under the 20 x 20 clip, and one after the clip is
    // cleared.
    const uint32_t counts[] = {2, 1, 2, 1, 1};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(b.Draws()[i].quadCount, counts[i]) << "draw " << i;
    EXPECT_EQ(b.Draws()[0].texture, atlas);
    EXPECT_TRUE(b.Draws()[2].clipped);
    EXPECT_EQ(b.Draws()[3].clip, (PixelRect{0, 0, 20, 20}));
    EXPECT_FALSE(b.Draws()[4].clipped);
    EXPECT_EQ(b.QuadCount(), 7);
    b.Clear();
    EXPECT_EQ(b.QuadCount(), 0);
    EXPECT_TRUE(b.Draws().empty());
}

TEST(SpriteBatchTest, QuadCornersUvsAndColourBytes) {
    SpriteBatch b;
    b.DrawQuad(nullptr, {10, 20, 30, 40}, Color(1, 0.5f, 0, 0.25f), {0.25f, 0.5f, 0.5f, 0.25f});
    ASSERT_EQ(b.Vertices().size(), 4u);
    // Corners 0 and 2 are diagonal opposites, so they pin the whole rectangle: 10 + 30 = 40 and 20
    // + 40 = 60. The UV rectangle is origin plus size too, giving 0.5 + 0.25 = 0.75 for the top v.
    const SpriteVertex& bl = b.Vertices()[0];
    const SpriteVertex& tr = b.Vertices()[2];
    EXPECT_FLOAT_EQ(bl.x, 10);
    EXPECT_FLOAT_EQ(bl.y, 20);
    EXPECT_FLOAT_EQ(tr.x, 40);
    EXPECT_FLOAT_EQ(tr.y, 60);
    EXPECT_FLOAT_EQ(bl.u, 0.25f);
    EXPECT_FLOAT_EQ(tr.v, 0.75f);
    EXPECT_EQ(bl.r, 255);
    // Channels round to nearest: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75 gives 64,
    // where truncating would give 127 and 63.
    EXPECT_EQ(bl.g, 128);
    EXPECT_EQ(bl.a, 64);
}

TEST(SpriteBatchTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    SpriteBatch b;
    TexturePtr panel = MakeTexture(32, 32);
    b.DrawNineSlice(panel, {0, 0, 200, 100}, {8, 8, 8, 8}, Color::White(), 2.0f);
    ASSERT_EQ(b.QuadCount(), 9);
    EXPECT_EQ(b.Draws().size(), 1u) << "one texture, one draw";
    const auto& v = b.Vertices();
    // Bottom-left corner quad: 16 x 16 screen pixels showing the 8 x 8 texel corner.
    EXPECT_FLOAT_EQ(v[2].x, 16);
    EXPECT_FLOAT_EQ(v[2].y, 16);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].v, 0.25f);
    // Centre quad spans the rest.
    EXPECT_FLOAT_EQ(v[16].x, 16);
    // The centre is the fifth quad, so it starts at vertex 16. Its far corner is 200 - 16 = 184
    // across and 100 - 16 = 84 up.
    EXPECT_FLOAT_EQ(v[18].x, 184);
    EXPECT_FLOAT_EQ(v[18].y, 84);

    b.Clear();
    b.DrawNineSlice(panel, {0, 0, 200, 100}, {8, 8, 8, 8}, Color::White(), 2.0f, false);
    EXPECT_EQ(b.QuadCount(), 8) << "hollow frame";

    b.Clear();
    b.DrawNineSlice(panel, {0, 0, 20, 100}, {8, 8, 8, 8}, Color::White(), 2.0f);
    // 32 px of borders in a 20 px wide rectangle: both shrink to 10, the middle column vanishes.
    EXPECT_EQ(b.QuadCount(), 6);
    EXPECT_FLOAT_EQ(b.Vertices()[1].x, 10);
}

} // namespace
} // namespace eng
