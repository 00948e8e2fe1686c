// Base of every pooled component (dust grains, finish particles). A pool calls OnDespawned() when
// it makes a copy and each time it takes one back, and OnSpawned() each time it hands one out.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class PoolableObject : public eng::Component {
  public:
    int poolCount = 5;            // copies the pool makes in advance
    bool poolDeactivation = true; // a free copy is deactivated (true) or parked out of sight
    bool IsDeactivated = false;   // for derived components; the pools leave it alone
    bool awakeCalled = false;

    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

} // namespace Halvio
