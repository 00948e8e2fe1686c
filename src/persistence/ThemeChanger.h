// Themes and the plate skin. The world changes colour by rewriting a handful of shared materials in
// place: every renderer that draws with one of them changes at once, so no object is touched.
// ChangeTheme copies a palette (MaterialSet) onto those materials; UpdatePlayerTheme puts the
// selected skin's picture on the plate material.
#pragma once

#include "engine/core/Material.h"
#include "src/persistence/MaterialSet.h"
#include "src/persistence/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Halvio {

class ThemeChanger : public SceneSingleton<ThemeChanger> {
  public:
    // [SECTION] Fields (set in the scene): the shared materials the scene's renderers use.
    eng::MaterialPtr LeftObjects;
    eng::MaterialPtr LeftBasket;
    eng::MaterialPtr RightObjects;
    eng::MaterialPtr RightBasket;
    eng::MaterialPtr PlayerPlate;
    eng::MaterialPtr PlayerMagnet; // not changed by the code
    eng::MaterialPtr Ground;
    eng::MaterialPtr BackgroundGradientMaterial;
    // The track dressing's shared materials (bands, verges, trees, kerbs, cones, chequer), each
    // taking the entry at its position in a palette's Track list.
    std::vector<eng::MaterialPtr> TrackMaterials;
    // The themes; the game manager picks one by index.
    std::vector<std::shared_ptr<MaterialSet>> materialSets;

    // [SECTION] Operations
    int MaterialSetCount() const { return static_cast<int>(materialSets.size()); }
    // Applies palette `index` (0-based), its track dressing where it has one, then the plate skin. An index
    // without a usable palette (out of range, missing, fewer than seven materials) is refused with a log
    // error and leaves the materials as they are.
    void ChangeTheme(int index);
    // The plate material's "_BaseMap" := the picture of the selected skin (Storage.SelectedSkinPlate);
    // epic skins (9..14) scroll through PlayerSkinsMaterialOffsetAnimator, normal ones stand still at
    // offset (0, 0). A skin without a picture keeps the current texture (logged).
    void UpdatePlayerTheme();
};

} // namespace Halvio
