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

// One motif per skin, so that no two entries of the shop read alike even to a colour-blind eye:
// the hue tells them apart at a glance and the pattern at a second look.
eng::Color NormalSkin(int skin, float u, float v, eng::Color a, eng::Color b) {
    const float d = std::sqrt(u * u + v * v) * 2.0f; // 0 centre .. ~1.4 corners
    const float angle = std::atan2(v, u);
    auto mix = [&](bool second) { return second ? b : a; };
    switch (skin) {
    case 0: { // a soft disc with a ring
        const float ring = std::fabs(d - 0.72f) < 0.05f ? 0.25f : 0.0f;
        return eng::Lerp(a * 1.1f, a * 0.8f, std::min(d, 1.0f)) + eng::Color(ring, ring, ring, 0);
    }
    case 1: { // polka dots
        const float fu = u * 4.0f - std::floor(u * 4.0f) - 0.5f, fv = v * 4.0f - std::floor(v * 4.0f) - 0.5f;
        return mix(fu * fu + fv * fv < 0.09f);
    }
    case 2: // checks
        return mix(
            (static_cast<int>(std::floor((u + 0.5f) * 6)) + static_cast<int>(std::floor((v + 0.5f) * 6))) %
                2 ==
            0);
    case 3: // a target
        return mix(static_cast<int>(std::floor(d * 5.0f)) % 2 == 0);
    case 4: // bands across
        return mix(static_cast<int>(std::floor((v + 0.5f) * 5.0f)) % 2 == 0);
    case 5: // a diamond
        return mix(std::fabs(u) + std::fabs(v) < 0.32f);
    case 6: // a plus
        return mix(std::fabs(u) < 0.1f || std::fabs(v) < 0.1f);
    case 7: // a sunburst
        return mix(static_cast<int>(std::floor((angle + 3.14159265f) / 6.2831853f * 12.0f)) % 2 == 0);
    default: // waves
        return mix(std::sin((u + 0.5f) * 6.2831853f * 2.0f) * 0.12f > v);
    }
}

// Epic skins scroll along u, so every pattern repeats a whole number of times across it.
eng::Color EpicSkin(int skin, float u, float v, eng::Color a, eng::Color b) {
    const float x = u + 0.5f, y = v + 0.5f;
    switch (skin - 9) {
    case 0: // fine diagonal stripes
        return static_cast<int>(std::floor((x + y) * 8.0f)) % 2 == 0 ? a : b;
    case 1: // wide diagonal stripes the other way
        return static_cast<int>(std::floor((x - y + 2.0f) * 4.0f)) % 2 == 0 ? a : b;
    case 2: // chevrons
        return static_cast<int>(std::floor((x * 2.0f + std::fabs(y - 0.5f)) * 4.0f)) % 2 == 0 ? a : b;
    case 3: // upright bars
        return static_cast<int>(std::floor(x * 10.0f)) % 2 == 0 ? a : b;
    case 4: { // a rainbow run
        const eng::Color c = Hue(x * 2.0f);
        return static_cast<int>(std::floor(y * 4.0f)) % 2 == 0 ? c : c * 0.8f + eng::Color(0, 0, 0, 0.2f);
    }
    default: // diagonal checks
        return (static_cast<int>(std::floor((x + y) * 6.0f)) +
                static_cast<int>(std::floor((x - y + 2.0f) * 6.0f))) %
                           2 ==
                       0
                   ? a
                   : b;
    }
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
    // Normal skins keep one hue: their second colour is a lighter shade of it.
    const eng::Color light = eng::Lerp(a, eng::Color::White(), 0.55f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            const eng::Color c = epic ? EpicSkin(skin, u, v, a, b) : NormalSkin(skin, u, v, a, light);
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
