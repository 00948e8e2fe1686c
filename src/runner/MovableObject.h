// A ball (or a pushed coin) on the track. The baskets, death zones and the progress line judge it;
// the grinder phase moves it through its rigid body.
#pragma once

#include "engine/core/Object.h"
#include "src/runner/ObjectType.h"

namespace eng {
class Rigidbody;
}

namespace Halvio {

class MovableObject : public eng::Component {
  public:
    // Below this height a ball has left the world for good; it is switched off instead of falling
    // forever through empty space.
    static constexpr float kLostBelowY = -40.0f;

    ObjectType objectType = ObjectType::Left;
    // Counted in its correct basket; never counted again.
    bool InContainer = false;
    // Reached the progress line (counted in GMgr.MovedObjects once).
    bool AlreadyTouchedProgressTrigger = false;
    // Looked up on creation.
    eng::Ref<eng::Rigidbody> Rb;

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

} // namespace Halvio
