/*
 * Recolours the scene by copying a chosen palette onto shared materials, then dresses the plate
 * for the selected skin. ChangeTheme checks the index and the palette's size before it writes
 * anything, copies the role materials and the optional track list, and ends with
 * UpdatePlayerTheme. That last step can also run alone after a skin change: it reads the selected
 * skin from Storage, sets the picture and tells the offset animator whether to move the plate.
 */
#include "src/persistence/ThemeChanger.h"

#include "engine/core/Context.h"
#include "src/persistence/Const.h"
#include "src/persistence/PlayerSkinsMaterialOffsetAnimator.h"
#include "src/persistence/Storage.h"

#include <string>

namespace Halvio {

namespace {
// First id of the epic range; it has to agree with the skin ids described in Storage.
constexpr int kFirstEpicSkin = 9;

// A material left unset on either side is skipped, so a partly filled scene or palette still
// applies the rest.
void TakeColor(const eng::MaterialPtr& target, const eng::MaterialPtr& source) {
    if (target && source) target->SetColor(source->GetColor());
}
void TakeProperties(const eng::MaterialPtr& target, const eng::MaterialPtr& source) {
    if (target && source) target->CopyPropertiesFrom(*source);
}
} // namespace

void ThemeChanger::ChangeTheme(int index) {
    eng::Log& log = Ctx().GetLog();
    if (index < 0 || index >= MaterialSetCount() || !materialSets[static_cast<size_t>(index)]) {
        log.Error("ThemeChanger: no theme " + std::to_string(index) + " (there are " +
                  std::to_string(MaterialSetCount()) + " material sets)");
        return;
    }
    const MaterialSet& set = *materialSets[static_cast<size_t>(index)];
    // Checked before the role lookups below, which index the list without bounds checks; materials
    // beyond the needed count are ignored.
    if (static_cast<int>(set.Materials.size()) < MaterialSet::kRoleCount) {
        log.Error("ThemeChanger: theme " + std::to_string(index) + " (" + set.AssetName() + ") has " +
                  std::to_string(set.Materials.size()) + " materials; a theme needs " +
                  std::to_string(MaterialSet::kRoleCount));
        return;
    }
    auto at = [&](int role) { return set.Materials[static_cast<size_t>(role)]; };

    TakeColor(LeftObjects, at(MaterialSet::kLeftObjects));
    TakeColor(LeftBasket, at(MaterialSet::kLeftBasket));
    TakeColor(RightObjects, at(MaterialSet::kRightObjects));
    TakeColor(RightBasket, at(MaterialSet::kRightBasket));

    TakeProperties(LeftObjects, at(MaterialSet::kLeftObjects));
    TakeProperties(LeftBasket, at(MaterialSet::kLeftBasket));
    TakeProperties(RightObjects, at(MaterialSet::kRightObjects));
    TakeProperties(RightBasket, at(MaterialSet::kRightBasket));
    TakeProperties(Ground, at(MaterialSet::kGround));
    TakeProperties(BackgroundGradientMaterial, at(MaterialSet::kBackgroundGradient));

    // A palette without a track list leaves the track materials as they are, so they keep the look
    // of the theme applied before.
    if (!set.Track.empty()) {
        if (set.Track.size() < TrackMaterials.size())
            log.Warning("ThemeChanger: theme " + std::to_string(index) + " (" + set.AssetName() +
                        ") dresses " + std::to_string(set.Track.size()) + " of the " +
                        std::to_string(TrackMaterials.size()) +
                        " track materials; the rest keep their colours");
        // Stops at the shorter list: with 6 track materials and 4 palette entries, positions 0 to
        // 3 change and 4 and 5 stay.
        for (size_t i = 0; i < TrackMaterials.size() && i < set.Track.size(); ++i) {
            TakeColor(TrackMaterials[i], set.Track[i]);
            TakeProperties(TrackMaterials[i], set.Track[i]);
        }
    }

    UpdatePlayerTheme();
}

void ThemeChanger::UpdatePlayerTheme() {
    const int skin = Storage::SelectedSkinPlate.Value();
    if (PlayerPlate) {
        const auto& pictures = Constants::Const::Sprites().skinsPlate;
        // The stored id is checked against the picture list because it comes from the store and
        // may not match the pictures loaded.
        if (skin >= 0 && skin < static_cast<int>(pictures.size()) && pictures[static_cast<size_t>(skin)])
            PlayerPlate->SetTexture("_BaseMap", pictures[static_cast<size_t>(skin)]);
        else
            Ctx().GetLog().Warning("ThemeChanger: no picture for plate skin " + std::to_string(skin) +
                                   "; the plate keeps its texture");
    }

    PlayerSkinsMaterialOffsetAnimator* animator = PlayerSkinsMaterialOffsetAnimator::Instance();
    // A normal skin detaches the plate from the animator before resetting the offset, which an
    // epic skin may have left part way through its scroll.
    if (skin < kFirstEpicSkin) {
        if (animator) animator->materialPlate = nullptr;
        if (PlayerPlate) PlayerPlate->SetTextureOffset("_BaseMap", {0, 0});
    } else if (animator) {
        // Without an animator in the scene, an epic skin still gets its picture but nothing is set
        // to scroll it.
        animator->materialPlate = PlayerPlate;
    }
}

} // namespace Halvio
