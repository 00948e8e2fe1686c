// A picture in the UI: a sprite (or plain colour without one), tinted by colour.
//
//   Simple  the sprite stretched over the rect (or fitted, with preserveAspect)
//   Sliced  nine-sliced by the sprite's borders: corners keep their size, edges and centre
//           stretch (rounded panels and bars at any size)
//   Filled  a part of the picture by fillAmount 0..1: horizontal, vertical or radial 360°
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <cstdint>

namespace eng {

class Image : public Graphic {
  public:
    enum class Type : uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
    // Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: any.
    enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;   // radial only
    bool fillCenter = true;      // sliced: draw the middle cell
    bool preserveAspect = false; // simple and filled: letterbox the sprite inside the rect
    // UI units per sprite pixel for sliced borders: 0.5 halves the corner radius on screen.
    float borderScale = 1.0f;

    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Populate(UiMeshBuilder& builder, float groupAlpha) override;

  private:
    UiRect DrawRect() const;
    void PopulateSliced(UiMeshBuilder& b, const UiRect& r, const UiRect& uv, Color c);
    void PopulateFilled(UiMeshBuilder& b, const UiRect& r, const UiRect& uv, Color c);
    void PopulateRadial(UiMeshBuilder& b, const UiRect& r, const UiRect& uv, Color c, float amount);
};

} // namespace eng
