// Where walking agents may stand: the engine has no navigation mesh of its own, so a run that needs
// one installs an implementation of this interface in its context:
//   ctx.Adopt<Halvio::NavigationSurface>(std::make_unique<MyNavMesh>());
// HalvioMathUtils::RandomNavSphere asks the context's surface, if any.
#pragma once

#include "engine/core/Context.h"
#include "engine/math/Math.h"

#include <optional>

namespace Halvio {

class NavigationSurface : public eng::Subsystem {
  public:
    // The walkable position nearest to `point` no farther than maxDistance (world units), on the
    // areas whose bits are set in areaMask; nullopt when there is none.
    virtual std::optional<eng::Vec3> SamplePosition(eng::Vec3 point, float maxDistance,
                                                    int areaMask) const = 0;
};

} // namespace Halvio
