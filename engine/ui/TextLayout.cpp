/*
 * Places the glyphs of a string inside a rect in two passes. The first splits the text at
 * newlines, wraps each paragraph in atlas pixels and records trimmed byte ranges with their widths
 * in UI units. The second needs the final line count to align the block vertically, then walks
 * each range again and writes one quad per visible glyph. Both passes add up advances and kerning
 * in the same way, so measured widths match the drawn ones.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

struct Line {
    size_t begin, end; // byte range, trailing spaces excluded
    float width;       // UI units
};

// A no-break space (U+00A0) is not a break.
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

// Width of text[begin, end) in atlas pixels, kerning included.
float Measure(const Font::Atlas& atlas, const std::string& text, size_t begin, size_t end) {
    float w = 0.0f;
    uint32_t prev = 0;
    // NextCodepoint moves i past the whole character, so the loop has no step of its own.
    for (size_t i = begin; i < end;) {
        uint32_t c = NextCodepoint(text, i);
        if (prev) w += atlas.Kerning(prev, c);
        w += atlas.Get(c).advance;
        prev = c;
    }
    return w;
}

// Breaks one paragraph (no '\n') into lines no wider than maxWidth pixels (when wrapping).
template <class Emit>
void BreakParagraph(const Font::Atlas& atlas, const std::string& text, size_t begin, size_t end, bool wrap,
                    float maxWidth, Emit&& emit) {
    if (!wrap) {
        emit(begin, end);
        return;
    }
    size_t lineStart = begin;
    size_t lastBreakEnd = std::string::npos; // end of the last word that fits
    size_t lastBreakNext = 0;                // where the next line starts after that break
    float width = 0.0f;
    uint32_t prev = 0;
    for (size_t i = begin; i < end;) {
        size_t at = i;
        uint32_t c = NextCodepoint(text, i);
        if (IsSpace(c)) {
            if (at > lineStart) {
                lastBreakEnd = at;
                lastBreakNext = i;
            } else {
                lineStart = i; // leading spaces of a wrapped line are dropped
                width = 0.0f;
                prev = 0;
                continue;
            }
        }
        float add = atlas.Get(c).advance + (prev ? atlas.Kerning(prev, c) : 0.0f);
        // Spaces never force a break; they may hang past the edge and are trimmed later. Requiring
        // at > lineStart puts at least one character on each line, so a very narrow rect can't
        // stall the loop.
        if (!IsSpace(c) && width + add > maxWidth && at > lineStart) {
            if (lastBreakEnd != std::string::npos) {
                emit(lineStart, lastBreakEnd);
                lineStart = lastBreakNext;
                // Goes back to the start of the word that didn't fit and measures it again on the
                // new line. With advances of 10, no kerning and maxWidth 50, "abc def" overflows
                // at 'e' (60), emits "abc" and resumes at 'd'.
                i = lastBreakNext;
            } else {
                // A word wider than the line: break between letters.
                emit(lineStart, at);
                lineStart = at;
                i = at;
            }
            lastBreakEnd = std::string::npos;
            width = 0.0f;
            prev = 0;
            continue;
        }
        width += add;
        prev = c;
    }
    // Also runs for an empty paragraph, so a blank line keeps its height.
    emit(lineStart, end);
}

size_t TrimEnd(const std::string& text, size_t begin, size_t end) {
    // Dropping '\r' lets text with CRLF line ends lay out like text with plain '\n'.
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return end;
}

} // namespace

void TextLayout::Run(const Font::Atlas& atlas, const std::string& text, const UiRect& rect,
                     const TextLayoutSettings& s, TextLayoutResult& out) {
    out.quads.clear();
    out.lineCount = 0;
    out.size = {};
    out.overflows = false;
    float pixelHeight = atlas.Ascent() - atlas.Descent();
    if (pixelHeight <= 0.0f || s.fontSize <= 0.0f) return;
    // UI units per atlas pixel.
    const float k = s.fontSize / pixelHeight;
    // Wrapping compares unscaled advances, so the rect is converted instead: size 48 on a 96 pixel
    // high atlas gives k = 0.5, and a width of 300 becomes 600 pixels.
    const float maxWidthPx = rect.w / k;

    // Lines are kept in a small local array first; texts in a game UI have few lines.
    constexpr int kMaxLines = 64;
    Line lines[kMaxLines];
    int n = 0;
    size_t para = 0;
    // The <= admits the empty paragraph after a final newline: "a\n" gives two lines.
    while (para <= text.size() && n < kMaxLines) {
        size_t nl = text.find('\n', para);
        size_t pend = nl == std::string::npos ? text.size() : nl;
        BreakParagraph(atlas, text, para, pend, s.wrap, maxWidthPx, [&](size_t b, size_t e) {
            // One paragraph can wrap past the limit by itself; further lines are dropped.
            if (n >= kMaxLines) return;
            e = TrimEnd(text, b, e);
            lines[n++] = {b, e, Measure(atlas, text, b, e) * k};
        });
        if (nl == std::string::npos) break;
        para = nl + 1;
    }
    out.lineCount = n;
    if (n == 0) return;

    const float ascent = atlas.Ascent() * k;
    const float descent = atlas.Descent() * k;
    const float step = atlas.LineHeight() * k * s.lineSpacing;
    // Line spacing applies only between lines, so a single line is just ascent to descent high.
    const float blockHeight = (ascent - descent) + step * static_cast<float>(n - 1);
    float top = 0.0f;
    switch (s.vAlign) {
    case VAlign::Top:
        top = rect.y + rect.h;
        break;
    case VAlign::Middle:
        // Leaves equal margins: with rect.y = -50, rect.h = 100 and a block of 60, top is 30 and
        // the block ends at -30.
        top = rect.y + (rect.h + blockHeight) * 0.5f;
        break;
    case VAlign::Bottom:
        top = rect.y + blockHeight;
        break;
    }
    float widest = 0.0f;
    for (int li = 0; li < n; ++li) {
        const Line& line = lines[li];
        widest = std::max(widest, line.width);
        float x = rect.x;
        if (s.hAlign == HAlign::Center)
            x = rect.x + (rect.w - line.width) * 0.5f;
        else if (s.hAlign == HAlign::Right)
            x = rect.x + rect.w - line.width;
        // The y axis points up, so each later line has a lower baseline.
        float baseline = top - ascent - step * static_cast<float>(li);
        uint32_t prev = 0;
        for (size_t i = line.begin; i < line.end;) {
            uint32_t c = NextCodepoint(text, i);
            if (prev) x += atlas.Kerning(prev, c) * k;
            const Font::Glyph& g = atlas.Get(c);
            // Glyphs without a picture, such as spaces, add no quad but still advance x.
            if (g.quad.w > 0.0f && g.quad.h > 0.0f)
                out.quads.push_back(
                    {{x + g.quad.x * k, baseline + g.quad.y * k, g.quad.w * k, g.quad.h * k}, g.uv, li});
            x += g.advance * k;
            prev = c;
        }
    }
    out.size = {widest, blockHeight};
    // The small tolerance keeps rounding errors from reporting an exact fit as overflow, which
    // would make best fit shrink the text needlessly.
    out.overflows = widest > rect.w + 0.01f || blockHeight > rect.h + 0.01f;
}

} // namespace eng
