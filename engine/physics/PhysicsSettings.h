// The project's physics settings: layer names, which layers collide, gravity and the solver's
// iteration count. They come from content/settings/physics.json:
//
//   { "layers": ["Default", "TransparentFX", ...],   // names by index, "" for unused, at most 32
//     "ignore": [["Dust", "TMPDustNoCollision"], ...], // pairs of layer names that never touch
//     "gravity": [0, -80, 0],                         // units/s²
//     "solverIterations": 6 }                         // 1..255
//
// Every field is optional; a missing one keeps its default below.
#pragma once

#include "engine/core/Result.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// The exception form of a refused settings file, for start-up code that cannot go on without
// them; what() reads like ContentError::ToString().
class PhysicsSettingsError : public std::runtime_error {
  public:
    explicit PhysicsSettingsError(ContentError error);
    const ContentError& Error() const { return error_; }
    const std::string& File() const { return error_.file; }
    const std::string& Field() const { return error_.field; }

  private:
    ContentError error_;
};

class PhysicsSettings {
  public:
    // Layers 0..5 named as the content tools expect; everything collides; gravity (0, -9.81, 0);
    // 6 solver iterations.
    PhysicsSettings();

    // [Loading] A refused file comes back as a ContentError naming the file and the field
    // ("ignore[2][1]") with what is wrong. fileName only labels errors.
    static Result<PhysicsSettings> Load(const std::string& path);
    static Result<PhysicsSettings> FromJson(std::string_view jsonText, const std::string& fileName);
    // The same, throwing PhysicsSettingsError instead.
    static PhysicsSettings LoadFile(const std::string& path);
    static PhysicsSettings Parse(std::string_view jsonText, const std::string& fileName);

    // [Layers] -1 when no layer has that name; "" for an unnamed or out-of-range layer.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);

    // [Collision matrix] symmetric.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // Bit j set when layer `layer` collides with layer j.
    uint32_t CollisionMask(int layer) const;

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 6;

  private:
    std::array<std::string, kMaxLayers> names_;
    std::array<uint32_t, kMaxLayers> masks_;
};

} // namespace eng
