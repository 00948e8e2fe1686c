// The content services in the order they depend on each other, added to a context in one call:
//   auto content = AddContentServices(ctx, AssetRoot::At(checkout));   // or (ctx, "content")
//   RegisterGameComponents(content.registry);
//   content.scenes.LoadScene("Test");
#pragma once

#include <filesystem>

namespace eng {

class Assets;
struct AssetRoot;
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

// Resources reads the root's content folder; Assets holds the root for every other lookup.
ContentServices AddContentServices(Context& ctx, const AssetRoot& root);
// AssetRoot::ForContent(contentRoot): the content folder and the assets folder beside it.
ContentServices AddContentServices(Context& ctx, const std::filesystem::path& contentRoot = "content");

} // namespace eng
