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

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// Why a settings file was refused: the file, the field ("ignore[2][1]") and what is wrong.
class PhysicsSettingsError : public std::runtime_error {
public:
    PhysicsSettingsError(std::string file, std::string field, const std::string& message);
    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

class PhysicsSettings {
public:
    // Layers 0..5 named as the content tools expect; everything collides; gravity (0, -9.81, 0);
    // 6 solver iterations.
    PhysicsSettings();

    // [Loading] Throws PhysicsSettingsError naming the file and the field.
    static PhysicsSettings LoadFile(const std::string& path);
    // fileName only labels errors.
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
