/*
 * Serves the asset registry's groups to static callers and describes their layout to the content
 * system. Each accessor goes through Current(), which picks the loaded Const or a default-built
 * one, and returns a reference to one group inside it, so nothing is copied. Register ties the
 * names used in content to the private members that the accessors later read.
 */
#include "src/persistence/Const.h"

#include "engine/core/ComponentRegistry.h"

namespace Halvio::Constants {

namespace {
// What the accessors hand out while no Const asset is loaded.
const Const& Defaults() {
    // Built on the first call that finds no loaded asset and kept until the program ends, so
    // references into it do not dangle when an asset appears later.
    static const Const defaults;
    return defaults;
}
// The choice is made afresh on each call: a null Instance() gives the defaults, and the next call
// after an asset is loaded gives that asset's groups.
const Const& Current() {
    const Const* c = Const::Instance();
    return c ? *c : Defaults();
}
} // namespace

const Generated::Materials& Const::Materials() {
    return Current().materials_;
}
const Generated::Colors& Const::Colors() {
    return Current().colors_;
}
const Generated::Curves& Const::Curves() {
    return Current().curves_;
}
const Generated::Dialogs& Const::Dialogs() {
    return Current().dialogs_;
}
const Generated::FixedValues& Const::FixedValues() {
    return Current().fixedValues_;
}
const Generated::Sprites& Const::Sprites() {
    return Current().sprites_;
}

// Being a member lets this function take the addresses of the private group fields. The group
// records are described first, then the Const type whose fields hold them.
void Const::Register(eng::ComponentRegistry& registry) {
    using namespace Generated;
    // The Generated:: prefix is needed despite the using-directive: inside a member of Const,
    // plain Materials finds the accessor function before the struct.
    registry.RegisterRecord<Generated::Materials>("ConstMaterials")
        .Field("cube", &Generated::Materials::cube)
        .Field("CubesWhite", &Generated::Materials::CubesWhite)
        .Field("CubesWhiteDynamic", &Generated::Materials::CubesWhiteDynamic)
        .Field("CubesGrey", &Generated::Materials::CubesGrey)
        .Field("CubesEdge", &Generated::Materials::CubesEdge)
        .Field("CubesBorder", &Generated::Materials::CubesBorder)
        .Field("CubesHelpDarkGrey", &Generated::Materials::CubesHelpDarkGrey);
    registry.RegisterRecord<Generated::Colors>("ConstColors")
        .Field("white", &Generated::Colors::white)
        .Field("black", &Generated::Colors::black)
        .Field("settings_icon_active", &Generated::Colors::settings_icon_active)
        .Field("settings_icon_inactive", &Generated::Colors::settings_icon_inactive)
        .Field("shopHeaderBorderActive", &Generated::Colors::shopHeaderBorderActive)
        .Field("shopHeaderBorderInactive", &Generated::Colors::shopHeaderBorderInactive)
        .Field("shopHeaderInnerActive", &Generated::Colors::shopHeaderInnerActive)
        .Field("shopHeaderInnerInactive", &Generated::Colors::shopHeaderInnerInactive);
    registry.RegisterRecord<Generated::Curves>("ConstCurves")
        .Field("linear", &Generated::Curves::linear)
        .Field("buttonXEaseLight", &Generated::Curves::buttonXEaseLight)
        .Field("buttonYEaseLight", &Generated::Curves::buttonYEaseLight)
        .Field("warpX", &Generated::Curves::warpX)
        .Field("warpY", &Generated::Curves::warpY);
    registry.RegisterRecord<Generated::Dialogs>("ConstDialogs")
        .Field("dialogs", &Generated::Dialogs::dialogs);
    registry.RegisterRecord<Generated::FixedValues>("ConstFixedValues")
        .Field("coinSequencesDrawingPhase", &Generated::FixedValues::coinSequencesDrawingPhase);
    registry.RegisterRecord<Generated::Sprites>("ConstSprites")
        .Field("skinsPlate", &Generated::Sprites::skinsPlate)
        .Field("skinsMagnet", &Generated::Sprites::skinsMagnet);

    // The strings are the names content uses, so renaming one breaks existing assets, while a C++
    // member can be renamed freely. For {"Curves": {"linear": ...}}, "Curves" selects curves_ and
    // "linear" then selects the field registered under ConstCurves.
    registry.RegisterData<Const>("Const")
        .Field("Materials", &Const::materials_)
        .Field("Colors", &Const::colors_)
        .Field("Curves", &Const::curves_)
        .Field("Dialogs", &Const::dialogs_)
        .Field("FixedValues", &Const::fixedValues_)
        .Field("Sprites", &Const::sprites_);
}

} // namespace Halvio::Constants
