/*
 * Checks shop content against the plate skin count and reports the first mismatch as a
 * ContentError naming the file and, where known, the object and field. The dialog template is
 * checked first, then the pictures in the scene's asset registry; a failure in the first stops the
 * second. An empty Result means that both passed.
 */
#include "src/screens/ShopNeeds.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "src/dialogs/DialogMgr.h"
#include "src/persistence/ScriptableReferences.h"
#include "src/persistence/Storage.h"
#include "src/screens/ShopDialog.h"
#include "src/screens/ShopSkinButton.h"

#include <string>

namespace Halvio {

namespace {

using eng::ContentError;

constexpr int kNormalSkins = 9;
// The epic page takes whatever the normal page leaves: 15 - 9 = 6. A new skin count therefore
// changes the epic size, but the ranges written out in the error text below must be edited by
// hand.
constexpr int kEpicSkins = Storage::PLATE_SKIN_COUNT - kNormalSkins;

eng::Result<void> CheckShopTemplate(eng::Resources& res) {
    eng::TemplatePtr shop;
    // Goes through the whole folder, so a template that fails to load ends the check with its own
    // error, even if it is not the shop. If several carry a ShopDialog on the root, the last one
    // listed is used.
    for (const std::string& path : res.ListFolder(DialogMgr::kTemplateFolder)) {
        auto t = res.LoadTemplate(path);
        if (!t) return t.Error();
        if ((*t)->RootCarries<ShopDialog>()) shop = *t;
    }
    if (!shop)
        return ContentError{res.FileName(DialogMgr::kTemplateFolder, "/"),
                            {},
                            {},
                            "no dialog template carries a ShopDialog (the game shows it from the HUD's skins "
                            "button); a template in this folder needs one on its root"};
    const ShopDialog* d = shop->Peek<ShopDialog>();
    int entries = 0;
    for (int i = 0; i < shop->ObjectCount(); ++i)
        if (shop->PeekOn<ShopSkinButton>(i)) ++entries;
    struct List {
        const char* field;
        size_t size;
        int expected;
    };
    const int skins = Storage::PLATE_SKIN_COUNT;
    for (const List& l : {List{"ShopDialog.buttonsPlate", d->buttonsPlate.size(), skins},
                          List{"ShopDialog.allButtons", d->allButtons.size(), skins},
                          List{"ShopDialog.buttonsPlateNormal", d->buttonsPlateNormal.size(), kNormalSkins},
                          List{"ShopDialog.buttonsPlateEpic", d->buttonsPlateEpic.size(), kEpicSkins}})
        if (static_cast<int>(l.size) != l.expected)
            return ContentError{shop->File(), shop->Name(), l.field,
                                "lists " + std::to_string(l.size) + " skin buttons; the shop needs " +
                                    std::to_string(l.expected) + " (plate skins 0.." +
                                    std::to_string(skins - 1) + ": 0..8 Normal, 9..14 Epic)"};
    // The lists can have the right sizes while the template holds an extra entry that no list
    // mentions. With 15 listed and 16 found, this refuses the template.
    if (entries != skins)
        return ContentError{shop->File(),
                            shop->Name(),
                            {},
                            "holds " + std::to_string(entries) + " ShopSkinButton entries; the shop needs " +
                                std::to_string(skins) + ", one per plate skin"};
    return {};
}

// A scene without ScriptableReferences, or with no registry set on it, passes, as there is no
// picture list to look at. Otherwise the error names the lowest skin id without a picture: with 12
// pictures, all set, ids 0 to 11 pass and 12 fails. The size test must stay ahead of the lookup,
// which would otherwise read past the end. Pictures beyond the skin count are ignored.
eng::Result<void> CheckSkinPictures(const eng::Template& scene) {
    std::string path;
    const ScriptableReferences* refs = scene.PeekFirst<ScriptableReferences>(&path);
    if (!refs || !refs->_const) return {};
    const auto& pictures = refs->_const->OwnSprites().skinsPlate;
    for (int id = 0; id < Storage::PLATE_SKIN_COUNT; ++id)
        if (id >= static_cast<int>(pictures.size()) || !pictures[static_cast<size_t>(id)])
            return ContentError{scene.File(), path, "ScriptableReferences._const",
                                "the asset registry (" + refs->_const->AssetName() +
                                    ") has no picture for plate skin " + std::to_string(id) +
                                    " in Sprites.skinsPlate (it lists " + std::to_string(pictures.size()) +
                                    "; the plate and the shop need one per skin, " +
                                    std::to_string(Storage::PLATE_SKIN_COUNT) + " in all)"};
    return {};
}

} // namespace

eng::Result<void> CheckShopNeeds(eng::Resources& res, const eng::Template& scene) {
    if (auto r = CheckShopTemplate(res); !r) return r;
    return CheckSkinPictures(scene);
}

} // namespace Halvio
