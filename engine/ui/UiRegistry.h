// Registers the UI components, their enums and records with the component registry, so content
// files can build canvases and bind buttons, triggers, sliders and scroll views to registered
// operations by name. Call once at start-up, like every module's RegisterXxxComponents.
#pragma once

namespace eng {

class ComponentRegistry;
class Assets;

void RegisterUiComponents(ComponentRegistry& registry);
// Lets content name fonts ("fonts/Comfortaa-Bold.ttf"): files under the assets folder, cached.
void InstallFontLoader(Assets& assets);

} // namespace eng
