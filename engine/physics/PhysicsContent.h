// Physics in content files: rigid bodies, colliders and 2D colliders with their fields.
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace eng
