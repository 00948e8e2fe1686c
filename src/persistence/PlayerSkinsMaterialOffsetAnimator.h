// Scrolls the texture of epic plate skins: each frame the "_BaseMap" offset of materialPlate and
// of materialMagnet (whichever is set) moves by speed × frame time. ThemeChanger sets
// materialPlate for epic skins and clears it for normal ones.
#pragma once

#include "engine/core/Material.h"
#include "src/persistence/SceneSingleton.h"

namespace Halvio {

class PlayerSkinsMaterialOffsetAnimator : public SceneSingleton<PlayerSkinsMaterialOffsetAnimator> {
  public:
    eng::MaterialPtr materialPlate;
    eng::MaterialPtr materialMagnet;
    eng::Vec2 speed{0.1f, 0.0f}; // texture offset units per second

  protected:
    void Update() override;
};

} // namespace Halvio
