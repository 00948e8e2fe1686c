// The content services in the order they depend on each other, added to a context in one call:
//   auto content = AddContentServices(ctx, "content");
//   RegisterGameComponents(content.registry);
//   content.scenes.LoadScene("Test");
#pragma once

#include <filesystem>

namespace eng {

class Assets;
class ComponentRegistry;
class Context;
class Resources;
class SceneManager;

struct ContentServices {
    ComponentRegistry& registry;
    Resources& resources;
    Assets& assets;
    SceneManager& scenes;
};

ContentServices AddContentServices(Context& ctx, std::filesystem::path contentRoot = "content");

} // namespace eng
