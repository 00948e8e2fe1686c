// The start-up scenes' component types and the scenes they run through.
//
//   Halvio::RegisterStartup(registry);   ResolutionScript, InitialScript, DeveloperTools and
//                                        HalvioDeveloperButton, for content
//   for (name : Halvio::StartupScenes()) ...   first scene first; the main scene last
//   auto checks = Halvio::CheckLaterStartupScenes(ctx, first);   after the first scene loaded
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace eng {
class ComponentRegistry;
class Context;
class SceneLoadOperation;
} // namespace eng

namespace Halvio {

void RegisterStartup(eng::ComponentRegistry& registry);

// The scenes a run passes through, in order: the resolution scene, "Halvio_SecondScene",
// "Halvio_MainScene".
std::span<const std::string_view> StartupScenes();
inline constexpr std::string_view kFirstSceneName = "Halvio_ResolutionScene";

// The scenes after the first one load in the background, where a broken file could only stop the
// game part-way. When a run starts from the first scene, this starts checking them across the
// following frames (SceneManager::CheckSceneAsync: the same checks a load makes, and the loads
// then take the checked descriptions over) and returns the checks, in order; none otherwise.
std::vector<std::shared_ptr<eng::SceneLoadOperation>> CheckLaterStartupScenes(eng::Context& ctx,
                                                                              std::string_view first);

} // namespace Halvio
