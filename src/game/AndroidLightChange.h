// Tones the lighting down on Android, whose screens show our metallic look too bright: before the
// first frame it sets the light on its own object and the player's and the cubes' materials.
//
//                                  Android   other platforms
//   light intensity                  0.6      unchanged
//   playerMaterial "_Metallic"       0.5      0.8
//   cubesMaterial  "_Metallic"       0.5      0.6
//   playerMaterial "_Smoothness"     0.2      0.5
//   cubesMaterial  "_Smoothness"     0.2      1
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Object.h"

namespace Halvio {

class AndroidLightChange : public eng::Component {
  public:
    eng::MaterialPtr playerMaterial;
    eng::MaterialPtr cubesMaterial;

  protected:
    void Start() override;
};

} // namespace Halvio
