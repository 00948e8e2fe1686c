// Measures the main camera's view when its scene starts: put one ScreenUtils in a scene and every
// TransformUtils conversion reads what it measured. The values belong to the engine context (a new
// context starts with none): before a ScreenUtils was created they are zero and the camera absent.
//
//   orthographicSize   half the visible height in world units
//   aspect             width / height of the camera's picture
//   ASPECT_RATIO       (2 × orthographicSize × aspect) / (2 × orthographicSize): the same ratio
//
// A perspective camera is measured all the same (its orthographic size is what it is set to), so
// the conversions describe the rectangle an orthographic camera of that size would see.
#pragma once

#include "engine/core/Object.h"
#include "src/util/ScreenArea.h"

namespace eng {
class Camera;
}

namespace Halvio {

class ScreenUtils : public eng::Component {
  public:
    // [SECTION] Measured values (of the current context)
    static eng::Camera* MainCamera();
    static float orthographicSize();
    static float aspect();
    static float ASPECT_RATIO();
    // The visible world rectangle: H = 2 × orthographicSize, W = H × aspect, centred on the origin.
    static ScreenArea Area();
    // Measures `camera` (or clears the values for null), as creation does with the main camera.
    static void Measure(eng::Camera* camera);

    // [SECTION] Conversions (the same as TransformUtils')
    static float ScreenWidth();
    static float ScreenHeight();
    float PercentToX(float percent) const;
    float PercentToY(float percent) const;
    eng::Vec2 PercentToXY(float xPercent, float yPercent) const;
    float WidthToPercent(float width) const;
    float HeightToPercent(float height) const;

  protected:
    void Awake() override;
};

} // namespace Halvio
