// A development template for GamePool: handed out, it takes a random cube material of the asset
// registry and is thrown upwards (10 m/s up, up to 10 m/s sideways and forwards); once it has
// fallen below a height of -10 it returns itself to GamePool.
#pragma once

#include "src/services/PoolableObject.h"

namespace Halvio {

class TestGamePoolCube : public PoolableObject {
  public:
    static constexpr float kReturnHeight = -10.0f;

    void OnSpawned() override;

  protected:
    void Update() override;
};

} // namespace Halvio
