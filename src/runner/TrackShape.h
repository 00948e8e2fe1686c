// The physical and visible body of a track piece, described in content: a box, sphere or cylinder
// of a given size that collides (solid or as a trigger volume), is static, dynamic or kinematic, and
// is drawn with a theme material by name or a plain colour.
//
// Creation: adds whichever of Rigidbody, collider and MeshRenderer the object does not have yet, so
// it is listed before the components that look those up on creation (MovableObject, Basket).
// Meshes and colour materials are shared per context through Assets, so a level's balls draw in
// one instanced batch and a theme recolours them all at once.
#pragma once

#include "engine/core/Object.h"

#include <string>

namespace eng {
class Material;
class Mesh;
} // namespace eng

namespace Halvio {

enum class TrackShapeKind { Box, Sphere, Cylinder };
enum class TrackColliderMode { None, Solid, Trigger };
enum class TrackBodyMode { Static, Dynamic, Kinematic };

class TrackShape : public eng::Component {
  public:
    TrackShapeKind shape = TrackShapeKind::Box;
    // Box: edge lengths. Sphere: the diameter is x. Cylinder: diameter x, height y (axis local y).
    eng::Vec3 size{1, 1, 1};
    // The collider's offset from the object's origin, in local units.
    eng::Vec3 center{};
    TrackColliderMode collider = TrackColliderMode::Solid;
    TrackBodyMode body = TrackBodyMode::Static;
    float mass = 1.0f;
    float drag = 0.0f; // per second
    float angularDrag = 0.05f;
    bool continuous = false; // sweeps fast bodies so they stop at thin walls
    bool visible = true;
    // A shared material asset by name (a theme role such as "LeftObjects"); when there is none of
    // that name, a material of `color` is used instead.
    std::string material;
    eng::Color color{1, 1, 1, 1};
    bool transparent = false;
    float metallic = 0.0f;
    float smoothness = 0.3f;
    bool castShadows = true;

  protected:
    void Awake() override;

  private:
    std::shared_ptr<eng::Mesh> SharedMesh() const;
    std::shared_ptr<eng::Material> SharedMaterial() const;
};

} // namespace Halvio
