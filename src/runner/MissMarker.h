// A red splash that opens flat around the spot where a ball went wrong and fades there, so a miss
// is seen where it happened even when the eye is on the plate: the ball's own blink is small and,
// for a ball that slips behind the plate, low on the screen. Lives about a second, then goes.
//
//   MissMarker::Pop(world, ball.GetTransform().Position(), ballDiameter);
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class Material;
class World;
} // namespace eng

namespace Halvio {

class MissMarker : public eng::Component {
  public:
    static constexpr float kSeconds = 1.0f; // real time: the failing miss slows the game
    static constexpr float kOpenSeconds = 0.2f;
    // Across the ball at the start and when fully open, in ball diameters.
    static constexpr float kStartWidth = 1.2f;
    static constexpr float kOpenWidth = 2.8f;
    // Never below the road's surface: a ball falling off is marked where it left the road.
    static constexpr float kLowestY = 0.3f;
    static constexpr eng::Color kColor{1.0f, 0.16f, 0.12f, 0.85f};

    static MissMarker& Pop(eng::World& world, eng::Vec3 at, float ballDiameter);

    float Age() const { return age_; }
    // Share of kColor's opacity shown now: 1 when it opens, 0 when it goes.
    float Opacity() const;

  protected:
    void Update() override;

  private:
    void Apply();
    float age_ = 0.0f;
    float ballDiameter_ = 1.0f;
    std::shared_ptr<eng::Material> material_;
};

} // namespace Halvio
