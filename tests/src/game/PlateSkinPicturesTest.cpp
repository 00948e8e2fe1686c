// The fifteen plate-skin pictures: each one its own (the shop shows them side by side at phone
// size), and the epic ones seamless across, because their texture scrolls.
#include "src/game/PlateSkinPictures.h"

#include "src/persistence/Storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Halvio {
namespace {

// Mean absolute difference per channel, 0..255.
double Difference(const eng::Texture& a, const eng::Texture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

TEST(PlateSkinPictures, FifteenDistinctPictures) {
    std::vector<eng::TexturePtr> pictures;
    for (int id = 0; id < Storage::PLATE_SKIN_COUNT; ++id) {
        pictures.push_back(PlateSkinPictures::Make(id));
        ASSERT_EQ(pictures.back()->width, PlateSkinPictures::kSize);
        ASSERT_EQ(pictures.back()->rgba.size(),
                  static_cast<size_t>(PlateSkinPictures::kSize * PlateSkinPictures::kSize * 4));
    }
    for (int a = 0; a < Storage::PLATE_SKIN_COUNT; ++a)
        for (int b = a + 1; b < Storage::PLATE_SKIN_COUNT; ++b)
            EXPECT_GT(Difference(*pictures[static_cast<size_t>(a)], *pictures[static_cast<size_t>(b)]), 20.0)
                << "skins " << a << " and " << b << " look alike";
}

// Mean difference of two columns of a picture, 0..255 per channel.
double ColumnStep(const eng::Texture& t, int a, int b) {
    const int n = t.width;
    double sum = 0;
    for (int y = 0; y < n; ++y)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(static_cast<int>(t.rgba[static_cast<size_t>((y * n + a) * 4 + c)]) -
                            static_cast<int>(t.rgba[static_cast<size_t>((y * n + b) * 4 + c)]));
    return sum / (3.0 * n);
}

// An epic picture scrolls sideways: where its right edge meets its left one, the step is no harsher
// than a step inside it, and it is not one colour along u (a scroll would not show).
TEST(PlateSkinPictures, EpicPicturesRepeatAcross) {
    const int n = PlateSkinPictures::kSize;
    for (int id = 9; id < Storage::PLATE_SKIN_COUNT; ++id) {
        const eng::TexturePtr t = PlateSkinPictures::Make(id);
        double inner = 0, apart = 0;
        for (int x = 1; x < n; ++x) {
            inner = std::max(inner, ColumnStep(*t, x - 1, x));
            apart = std::max(apart, ColumnStep(*t, 0, x));
        }
        EXPECT_GT(apart, 20.0) << "skin " << id << " would not show its scrolling";
        EXPECT_LE(ColumnStep(*t, n - 1, 0), inner + 1.0) << "skin " << id << " has a seam where it wraps";
    }
}

} // namespace
} // namespace Halvio
