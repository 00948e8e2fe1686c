// One of the two baskets that ride beside the road at the runner's speed. A ball dropping into its
// trigger volume is judged: the right colour is collected once, the wrong colour costs a life
// each time it enters, and with no life left fails the level.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}

namespace Halvio {

class MovableObject;
enum class FeedbackType;

class Basket : public eng::Component {
  public:
    eng::Ref<eng::Rigidbody> rb; // looked up on creation
    bool RightBasket = false;
    // Played where the ball is when a wrong ball fails the level (an object with a ParticleSystem).
    eng::Ref<eng::Object> particle;

    void OnTriggerEnter(eng::Collider& other) override;

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    static void BallFeedback(MovableObject& ball, FeedbackType type);
};

} // namespace Halvio
