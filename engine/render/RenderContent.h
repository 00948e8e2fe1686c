// Rendering in content files: cameras, lights, mesh renderers and particle systems with their
// fields; meshes by name (the stock primitives: "Cube", "Sphere", "LowSphere", "Cylinder",
// "Capsule", "Plane", "Quad", "Diamond", "Cone"), and pictures by path under the assets folder
// ("ui/circle" is assets/ui/circle.png).
#pragma once

namespace eng {

class Assets;
class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);
// Pictures are found below the asset root's files (Assets::FilePath).
void InstallRenderAssetLoaders(Assets& assets);

} // namespace eng
