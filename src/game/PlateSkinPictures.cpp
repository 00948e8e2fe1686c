#include "src/game/PlateSkinPictures.h"

#include "engine/core/Assets.h"
#include "src/persistence/Storage.h"

#include <algorithm>
#include <cmath>

namespace Halvio {

namespace {
eng::Color Hue(float h) {
    // A bright, friendly palette: hue around the wheel at high value, moderate saturation.
    const float r = 0.5f + 0.45f * std::cos(6.2831853f * (h + 0.0f));
    const float g = 0.5f + 0.45f * std::cos(6.2831853f * (h + 0.333f));
    const float b = 0.5f + 0.45f * std::cos(6.2831853f * (h + 0.667f));
    return {r, g, b, 1};
}
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

eng::TexturePtr PlateSkinPictures::Make(int skin) {
    auto t = std::make_shared<eng::Texture>();
    t->name = NameOf(skin);
    t->width = t->height = kSize;
    t->rgba.resize(static_cast<size_t>(kSize * kSize * 4));
    const bool epic = skin >= 9;
    const eng::Color a = Hue(static_cast<float>(skin) / 9.0f);
    const eng::Color b = Hue(static_cast<float>(skin) / 9.0f + 0.45f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            eng::Color c;
            if (epic) {
                const bool stripe = static_cast<int>(std::floor((u + v) * 8.0f)) % 2 == 0;
                c = stripe ? a : b;
            } else {
                const float d = std::sqrt(u * u + v * v) * 2.0f; // 0 centre .. ~1.4 corners
                const float ring = std::fabs(d - 0.72f) < 0.05f ? 0.25f : 0.0f;
                c = eng::Lerp(a * 1.1f, a * 0.8f, std::min(d, 1.0f)) + eng::Color(ring, ring, ring, 0);
            }
            const size_t i = static_cast<size_t>((y * kSize + x) * 4);
            t->rgba[i] = Byte(c.r);
            t->rgba[i + 1] = Byte(c.g);
            t->rgba[i + 2] = Byte(c.b);
            t->rgba[i + 3] = 255;
        }
    return t;
}

void PlateSkinPictures::AddTo(eng::Assets& assets) {
    for (int skin = 0; skin < Storage::PLATE_SKIN_COUNT; ++skin)
        if (!assets.IsLoaded(typeid(eng::Texture), NameOf(skin)))
            assets.Add<eng::Texture>(NameOf(skin), Make(skin));
}

} // namespace Halvio
