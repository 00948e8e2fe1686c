// The directional light: the sun of the scene. Its direction is its transform's forward (+Z);
// the renderer lights with the first enabled one. Ambient light lives in Renderer::Settings().
#pragma once

#include "engine/core/Object.h"

namespace eng {

enum class LightShadows { None, Soft };

class Light : public Component {
  public:
    Color color = Color::White();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.65f; // 0 no darkening .. 1 shadowed parts get ambient light only

    // The direction the light travels in, world space (unit).
    Vec3 Direction() const { return GetTransform().Forward(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
