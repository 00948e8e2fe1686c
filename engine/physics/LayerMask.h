// Layer names and masks as game code asks for them. The names come from the current context's
// PhysicsWorld settings (content/settings/physics.json); without a PhysicsWorld the built-in
// defaults of PhysicsSettings answer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class LayerMask {
  public:
    // The layer index 0..31 with that name, or -1.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // One bit per named layer; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace eng
