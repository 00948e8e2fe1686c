// Pulses one material's "_BaseColor" between two colours for ever: colorStart to colorEnd in
// `duration` seconds of game time, linearly, and back in the next `duration` seconds.
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Object.h"

namespace Halvio {

class CubesHelpMaterialTweener : public eng::Component {
  public:
    eng::Color colorStart{1, 1, 1, 1};
    eng::Color colorEnd{0, 0, 0, 1};
    float duration = 1.0f; // seconds one way
    eng::MaterialPtr material;

    // The colour at game time `t` (seconds).
    eng::Color ColorAt(double t) const;

  protected:
    void Update() override;
};

} // namespace Halvio
