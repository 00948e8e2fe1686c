// A TrueType font (through stb_truetype) and its glyph atlases, one baked per pixel size on first
// use: Basic Latin, Latin-1, Latin Extended-A and the common punctuation (dashes, quotes, bullet,
// ellipsis, euro). Characters the font lacks draw as its '?'.
//
// Metrics are in pixels of the atlas's size, y up from the baseline.
#pragma once

#include "engine/core/Material.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Font {
  public:
    struct Glyph {
        UiRect quad; // relative to the pen on the baseline, y up
        UiRect uv;   // in the atlas texture
        float advance = 0.0f;
    };

    class Atlas {
      public:
        int PixelSize() const { return pixelSize_; }
        float Ascent() const { return ascent_; }   // above the baseline, positive
        float Descent() const { return descent_; } // below the baseline, negative
        float LineHeight() const { return ascent_ - descent_ + lineGap_; }
        // The glyph for a code point, or the fallback ('?') when the font or atlas lacks it.
        const Glyph& Get(uint32_t codepoint) const;
        bool Has(uint32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
        float Kerning(uint32_t left, uint32_t right) const;
        const TexturePtr& Texture() const { return texture_; }

      private:
        friend class Font;
        const Font* font_ = nullptr;
        int pixelSize_ = 0;
        float scale_ = 1.0f; // font units to pixels
        float ascent_ = 0, descent_ = 0, lineGap_ = 0;
        std::unordered_map<uint32_t, Glyph> glyphs_;
        Glyph fallback_{};
        TexturePtr texture_;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // [SECTION] Loading: null and a message naming the file on failure.
    static std::shared_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> ttf, std::string name,
                                            std::string* error = nullptr);
    const std::string& Name() const { return name_; }

    // [SECTION] Atlases: pixelSize is clamped to 4..512; baked once per size.
    const Atlas& AtlasFor(int pixelSize);
    int AtlasCount() const { return static_cast<int>(atlases_.size()); }

  private:
    struct Impl;
    Font();
    void Bake(Atlas& atlas, int pixelSize);

    std::string name_;
    std::vector<uint8_t> data_;
    std::unique_ptr<Impl> impl_;
    std::map<int, std::unique_ptr<Atlas>> atlases_;
};
using FontPtr = std::shared_ptr<Font>;

// [SECTION] UTF-8: the next code point at `i`, advancing it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& text, size_t& i);

} // namespace eng
