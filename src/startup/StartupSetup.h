// The start-up scenes' component types and the scenes they run through.
//
//   Halvio::RegisterStartup(registry);   ResolutionScript, InitialScript, DeveloperTools and
//                                        HalvioDeveloperButton, for content
//   for (name : Halvio::StartupScenes()) ...   first scene first; the main scene last
#pragma once

#include <span>
#include <string_view>

namespace eng {
class ComponentRegistry;
}

namespace Halvio {

void RegisterStartup(eng::ComponentRegistry& registry);

// The scenes a run passes through, in order: the resolution scene, "Halvio_SecondScene",
// "Halvio_MainScene".
std::span<const std::string_view> StartupScenes();
inline constexpr std::string_view kFirstSceneName = "Halvio_ResolutionScene";

} // namespace Halvio
