/*
 * Turns the bytes of a TrueType font into one glyph texture per pixel size, with metrics to place
 * text. LoadFile reads a file and hands it to FromMemory, which checks the data and keeps it for
 * the font's lifetime. AtlasFor bakes a size when it is first asked for and returns the same atlas
 * afterwards; lookups and kerning then go through that atlas. NextCodepoint stands apart and
 * decodes UTF-8 into the code points that the atlas takes.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

struct Font::Impl {
    stbtt_fontinfo info{};
};

namespace {

struct Range {
    uint32_t first, last;
};
// What the game's texts need: English and the Latin-script languages, plus typographic marks.
constexpr Range kRanges[] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x100, 0x17F}, {0x2010, 0x2026}, {0x20AC, 0x20AC}};

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "font file " + path + ": cannot be opened");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(bytes), path, error);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> ttf, std::string name, std::string* error) {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    // stb_truetype keeps a pointer to these bytes instead of copying them, so data_ must stay
    // unchanged while the font lives.
    f->data_ = std::move(ttf);
    // Input too short for the 12-byte header becomes -1 and fails the test below before stb reads
    // it.
    int offset = f->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(f->data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, f->data_.data(), offset)) {
        SetError(error, "font file " + f->name_ + ": not a TrueType font");
        return nullptr;
    }
    return f;
}

const Font::Atlas& Font::AtlasFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    // Looked up after clamping, so sizes 2 and 4 share one atlas. The unique_ptr keeps returned
    // references valid as other sizes are added.
    auto& slot = atlases_[pixelSize];
    if (!slot) {
        slot = std::make_unique<Atlas>();
        Bake(*slot, pixelSize);
    }
    return *slot;
}

void Font::Bake(Atlas& atlas, int pixelSize) {
    const stbtt_fontinfo& info = impl_->info;
    atlas.font_ = this;
    atlas.pixelSize_ = pixelSize;
    // This scale makes ascent minus descent equal pixelSize.
    atlas.scale_ = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent_ = static_cast<float>(ascent) * atlas.scale_;
    atlas.descent_ = static_cast<float>(descent) * atlas.scale_;
    atlas.lineGap_ = static_cast<float>(gap) * atlas.scale_;

    std::vector<uint32_t> codepoints;
    // Glyph index 0 means the font lacks the character, so it is left out and Get answers with the
    // fallback. The space is kept regardless.
    for (const Range& r : kRanges)
        for (uint32_t c = r.first; c <= r.last; ++c)
            if (c == 0x20 || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) codepoints.push_back(c);
    std::vector<int> asInt(codepoints.begin(), codepoints.end());
    std::vector<stbtt_packedchar> packed(codepoints.size());

    // Start from a square that holds the glyphs at a typical fill and grow until they fit.
    const int pad = 2;
    // With 100 glyphs at size 32 this is 100 * 26 * 34 = 88400 pixels, so w goes from 64 up to
    // 512, because 256 * 256 is only 65536.
    double area = static_cast<double>(codepoints.size()) * (pixelSize * 0.75 + pad) * (pixelSize + pad);
    int w = 64;
    while (static_cast<double>(w) * w < area)
        w *= 2;
    int h = w;
    std::vector<uint8_t> alpha;
    for (;;) {
        alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc{};
        stbtt_PackBegin(&pc, alpha.data(), w, h, 0, pad, nullptr);
        stbtt_pack_range range{};
        // A positive size is measured from ascent to descent, as scale_ is, so the glyphs match
        // the metrics.
        range.font_size = static_cast<float>(pixelSize);
        range.array_of_unicode_codepoints = asInt.data();
        range.num_chars = static_cast<int>(asInt.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&pc, data_.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        // Packing reports 0 when some glyph did not fit. Only the height then doubles and the
        // packing starts over on a cleared bitmap, until the height reaches 8192.
        if (ok || h >= 8192) break;
        h *= 2;
    }

    auto tex = std::make_shared<Texture>();
    tex->name = name_ + "@" + std::to_string(pixelSize);
    tex->width = w;
    tex->height = h;
    tex->filterLinear = true;
    tex->repeat = false;
    tex->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // White with the coverage as alpha, so vertex colours tint it; rows flipped to bottom-up.
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &alpha[static_cast<size_t>(y) * static_cast<size_t>(w)];
        uint8_t* dst = &tex->rgba[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4];
        for (int x = 0; x < w; ++x) {
            dst[x * 4 + 0] = 255;
            dst[x * 4 + 1] = 255;
            dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x];
        }
    }
    atlas.texture_ = tex;

    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.advance = p.xadvance;
        // stb measures y downwards from the baseline, so the bottom edge is -yoff2. With yoff -20
        // and yoff2 4 the quad starts at -4 and is 24 high, reaching 20 above the baseline.
        g.quad = {p.xoff, -p.yoff2, p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        float u0 = p.x0 / fw, u1 = p.x1 / fw;
        // Matches the flipped rows: a glyph in rows 0 to 32 of a 256-high atlas gets v from 0.875
        // to 1.
        float v0 = 1.0f - p.y1 / fh, v1 = 1.0f - p.y0 / fh;
        g.uv = {u0, v0, u1 - u0, v1 - v0};
        atlas.glyphs_[codepoints[i]] = g;
    }
    // If the font has no '?', the fallback stays an empty glyph with zero advance.
    if (auto it = atlas.glyphs_.find('?'); it != atlas.glyphs_.end()) atlas.fallback_ = it->second;
}

const Font::Glyph& Font::Atlas::Get(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? fallback_ : it->second;
}

float Font::Atlas::Kerning(uint32_t left, uint32_t right) const {
    if (!font_) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font_->impl_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale_;
}

// Needs i < s.size() on entry and moves i forward by at least one byte, so a loop over the string
// ends.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1, so C3 gives 3, and adding
    // the low six bits of A9 (0x29) gives 0xE9, é.
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence can still start a
            // character on the next call.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

} // namespace eng
