/*
 * Turns a label's string into glyph quads and feeds them to the mesh builder. Populate asks Layout
 * for the quads, and Layout picks the font and scale, runs TextLayout and keeps the result until
 * one of its inputs changes. Colour and effects are applied only while emitting, so they stay out
 * of the cache key.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A font set on the label wins at each call; the default is looked up once and kept, but asked for
// again while it is null.
FontPtr Text::ResolveFont() {
    if (font) return font;
    if (!resolved_) resolved_ = UiSystem::Of(Ctx()).DefaultFont();
    return resolved_;
}

float Text::PixelsPerUnit() const {
    // The outermost canvas's factor, not the lossy scale: a label inside a popup that scales in
    // keeps its atlas instead of baking a new one every frame of the animation.
    const UiSystem* ui = Ctx().Find<UiSystem>();
    if (!ui) return 1.0f;
    const Canvas* top = nullptr;
    // The walk goes on to the root and each canvas found replaces the last, which leaves the
    // outermost.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (const Canvas* c = ui->CanvasOn(t->GetObject())) top = c;
    return top ? top->ScaleFactor() : 1.0f;
}

const TextLayoutResult& Text::Layout() {
    FontPtr f = ResolveFont();
    if (!f) {
        layout_.quads.clear();
        layout_.lineCount = 0;
        atlasTexture_ = nullptr;
        return layout_;
    }
    const RectTransform& rt = Rect();
    float scale = PixelsPerUnit();
    // A new field that affects the layout must be added both to this test and to the copies below,
    // or changes to it will show stale quads.
    if (builtFont_ == f.get() && builtSize_ == fontSize && builtMin_ == minFontSize &&
        builtSpacing_ == lineSpacing && builtScale_ == scale && builtH_ == hAlign && builtV_ == vAlign &&
        builtWrap_ == wrap && builtBestFit_ == bestFit && builtRectVersion_ == rt.RectVersion() &&
        builtText_ == text)
        return layout_;
    builtFont_ = f.get();
    builtSize_ = fontSize;
    builtMin_ = minFontSize;
    builtSpacing_ = lineSpacing;
    builtScale_ = scale;
    builtH_ = hAlign;
    builtV_ = vAlign;
    builtWrap_ = wrap;
    builtBestFit_ = bestFit;
    builtRectVersion_ = rt.RectVersion();
    builtText_ = text;

    TextLayoutSettings s;
    s.hAlign = hAlign;
    s.vAlign = vAlign;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.fontSize = fontSize;
    // Atlas sizes are whole pixels, at least 4: size 48 at scale 1.5 asks for 72.
    auto pixelSize = [&](float size) { return std::max(4, static_cast<int>(std::lround(size * scale))); };
    if (bestFit) {
        // Glyph metrics scale linearly, so the fit is searched with the full-size atlas and only
        // the size that fits gets an atlas of its own.
        const Font::Atlas& probe = f->AtlasFor(pixelSize(fontSize));
        float lo = std::min(minFontSize, fontSize);
        while (s.fontSize > lo) {
            TextLayout::Run(probe, text, rt.Rect(), s, layout_);
            if (!layout_.overflows) break;
            // Shrinks by 5 %, but by at least 1 unit, so small sizes still make progress: 48 goes
            // to 45.6, while 10 goes to 9. At the lower limit the loop ends even if the text
            // overflows.
            s.fontSize = std::max(lo, s.fontSize - std::max(1.0f, s.fontSize * 0.05f));
        }
    }
    usedSize_ = s.fontSize;
    const Font::Atlas& atlas = f->AtlasFor(pixelSize(s.fontSize));
    // Needed after a best-fit search too, as the quads from the search hold texture coordinates of
    // the probe atlas.
    TextLayout::Run(atlas, text, rt.Rect(), s, layout_);
    atlasTexture_ = atlas.Texture();
    return layout_;
}

Vec2 Text::PreferredSize() {
    FontPtr f = ResolveFont();
    if (!f) return {};
    float scale = PixelsPerUnit();
    const Font::Atlas& atlas = f->AtlasFor(std::max(4, static_cast<int>(std::lround(fontSize * scale))));
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    TextLayoutResult r;
    // The result goes to a local, so measuring leaves the cached layout alone.
    TextLayout::Run(atlas, text, {0, 0, 1e6f, 1e6f}, s, r);
    return r.size;
}

void Text::Populate(UiMeshBuilder& b, float groupAlpha) {
    const TextLayoutResult& l = Layout();
    if (l.quads.empty()) return;
    Color main = DrawColor(groupAlpha);
    if (main.a <= 0.0f) return;
    b.SetTexture(atlasTexture_);
    auto emit = [&](Vec2 offset, Color c) {
        for (const GlyphQuad& q : l.quads)
            b.Quad({q.rect.x + offset.x, q.rect.y + offset.y, q.rect.w, q.rect.h}, q.uv, c);
    };
    Color fx = effectColor;
    // The effect fades with the text: 0.5 under a label at 0.5 draws at 0.25.
    fx.a *= main.a;
    if (effect == Effect::Shadow && fx.a > 0.0f) {
        emit(effectDistance, fx);
    } else if (effect == Effect::Outline && fx.a > 0.0f) {
        // Eight copies around the glyphs read as an outline at the sizes a phone UI uses.
        float d = std::max(std::fabs(effectDistance.x), std::fabs(effectDistance.y));
        // Keeps the diagonal copies about d away as well: d = 3 gives 2.12 on each axis.
        float e = d * 0.7071f;
        const Vec2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        for (Vec2 o : offsets)
            emit(o, fx);
    }
    // Drawn last so that the text lies over its shadow or outline.
    emit({0.0f, 0.0f}, main);
}

} // namespace eng
