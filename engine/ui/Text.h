// A text label: UTF-8, laid out in its rect with alignment and wrapping, drawn from a glyph
// atlas baked at the on-screen pixel size (font size × canvas scale), with an optional shadow or
// outline for legibility over the game.
//
// The layout is cached and rebuilt only when the text, the font settings, the rect or the canvas
// scale change; colour and alpha changes cost nothing.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>

namespace eng {

class Text : public Graphic {
  public:
    enum class Effect : uint8_t { None, Shadow, Outline };

    std::string text;
    FontPtr font;           // null: the UI system's default font
    float fontSize = 48.0f; // UI units, descender to ascender
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Shrinks the size (down to minFontSize) until the text fits its rect.
    bool bestFit = false;
    float minFontSize = 16.0f;

    Effect effect = Effect::None;
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{3.0f, -3.0f}; // UI units; the outline uses its length as thickness

    void SetText(std::string value) { text = std::move(value); }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The current layout (rebuilt if out of date): glyph quads in local UI units.
    const TextLayoutResult& Layout();
    // The size the text would take on one unwrapped line per paragraph, in UI units.
    Vec2 PreferredSize();
    // The font size the layout used (below fontSize when best fit shrank it).
    float UsedFontSize() {
        Layout();
        return usedSize_;
    }

    void Populate(UiMeshBuilder& builder, float groupAlpha) override;

  private:
    FontPtr ResolveFont();
    float PixelsPerUnit() const;

    TextLayoutResult layout_;
    // What the cached layout was built from.
    std::string builtText_;
    Font* builtFont_ = nullptr;
    float builtSize_ = -1.0f, builtMin_ = 0.0f, builtSpacing_ = 0.0f, builtScale_ = 0.0f;
    HAlign builtH_ = HAlign::Center;
    VAlign builtV_ = VAlign::Middle;
    bool builtWrap_ = false, builtBestFit_ = false;
    uint32_t builtRectVersion_ = 0;
    float usedSize_ = 0.0f;
    TexturePtr atlasTexture_;
    FontPtr resolved_;
};

} // namespace eng
