// A pooled dust grain ("Dust" in the pool's catalogue): the grinder's output, carried over levels
// in the bowls, and the cannon's bullet. The grain carries the tag "Dust".
#pragma once

#include "src/services/PoolableObject.h"

namespace eng {
class Collider;
class MeshRenderer;
class Rigidbody;
} // namespace eng

namespace Halvio {

class Dust : public PoolableObject {
  public:
    static constexpr const char* kTemplateName = "Dust";

    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::Collider> col;
    eng::Ref<eng::MeshRenderer> meshFilter; // the renderer whose mesh is merged
    bool Unparented = false;
    bool LeftMaterial = false; // carries the left ball colour

    // The grain is carried, not simulated: no gravity pull, no contacts (kinematic, collider off).
    void Freeze();

  protected:
    // Fills the references the template left empty from the grain's own object.
    void Awake() override;
};

} // namespace Halvio
