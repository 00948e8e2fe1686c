// The diamond's trigger volume: a bullet (a collider tagged "Dust") that enters vanishes (the pool
// takes it back later) and counts as a hit; anything else passes through.
#pragma once

#include "engine/core/Object.h"

namespace Halvio {

class FinishDiamond;

class FinishDiamondCollider : public eng::Component {
  public:
    eng::Ref<FinishDiamond> diamond;

    void OnTriggerEnter(eng::Collider& other) override;
};

} // namespace Halvio
