// Rendering in content files: cameras, lights, mesh renderers and particle systems with their
// fields; meshes by name (the stock primitives: "Cube", "Sphere", "LowSphere", "Cylinder",
// "Capsule", "Plane", "Quad", "Diamond", "Cone"), and pictures by path under the assets folder
// ("ui/circle" is assets/ui/circle.png).
#pragma once

#include <filesystem>

namespace eng {

class Assets;
class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);
void InstallRenderAssetLoaders(Assets& assets, std::filesystem::path assetsDir);

} // namespace eng
