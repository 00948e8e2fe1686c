// Lays a UTF-8 string out in a rect: lines broken at '\n' and, with wrapping, at spaces (a word
// wider than the rect breaks between letters), each line aligned left, centre or right, the
// block aligned top, middle or bottom. Output quads are in the rect's units (UI units).
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <vector>

namespace eng {

struct TextLayoutSettings {
    float fontSize = 48.0f; // UI units from the lowest descender to the highest ascender
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f; // multiple of the font's line height
};

struct GlyphQuad {
    UiRect rect; // UI units, same space as the layout rect
    UiRect uv;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int lineCount = 0;
    // The widest line and the block height, in UI units.
    Vec2 size{};
    // A line is wider than the rect (a word that cannot break, or wrapping off) or the block is
    // taller than the rect.
    bool overflows = false;
};

class TextLayout {
  public:
    // `atlas` supplies the glyphs; its pixels are scaled to fontSize (an atlas baked at the
    // on-screen size gives crisp text). `out` is reused: no allocation once it has grown.
    static void Run(const Font::Atlas& atlas, const std::string& text, const UiRect& rect,
                    const TextLayoutSettings& settings, TextLayoutResult& out);
};

} // namespace eng
