// Holds the scene's reference to the asset registry: naming the Const asset in this field loads it
// with the scene, so Const::Instance() finds it afterwards. No behaviour of its own.
#pragma once

#include "engine/core/Object.h"
#include "src/persistence/Const.h"

#include <memory>

namespace Halvio {

class ScriptableReferences : public eng::Component {
  public:
    std::shared_ptr<Constants::Const> _const;
};

} // namespace Halvio
