// Starts the attribution service under the player's stored id.
#pragma once

#include "src/persistence/SceneSingleton.h"

namespace Halvio {

class HalvioSingular : public SceneSingleton<HalvioSingular> {
  public:
    void Initialize();
};

} // namespace Halvio
