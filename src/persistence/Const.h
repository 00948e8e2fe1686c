// The asset registry: one data asset (content/data/Const.json) with the designer's materials,
// colours, response curves and pictures, reached through static accessors, plus the shared waits
// WFS. Each accessor returns the group of Const::Instance(); while no Const asset is loaded it
// returns the group's defaults (empty lists, unset materials, a linear curve).
//
//   co_await Const::WFS::SECOND;
//   float p = Const::Curves().linear.Evaluate(t);
//   eng::TexturePtr skin = Const::Sprites().skinsPlate[id];
//
// Sections: [Groups] [Waits] [Content]
#pragma once

#include "src/persistence/AssetSingleton.h"
#include "src/persistence/ConstGroups/Colors.h"
#include "src/persistence/ConstGroups/Curves.h"
#include "src/persistence/ConstGroups/Dialogs.h"
#include "src/persistence/ConstGroups/FixedValues.h"
#include "src/persistence/ConstGroups/Materials.h"
#include "src/persistence/ConstGroups/Sprites.h"
#include "src/persistence/ConstWFS.h"

namespace eng {
class ComponentRegistry;
}

namespace Halvio::Constants {

class Const : public AssetSingleton<Const> {
  public:
    // [SECTION] Groups of the loaded asset (defaults while none is loaded)
    static const Generated::Materials& Materials();
    static const Generated::Colors& Colors();
    static const Generated::Curves& Curves();
    static const Generated::Dialogs& Dialogs();
    static const Generated::FixedValues& FixedValues();
    static const Generated::Sprites& Sprites();
    // This asset's pictures, loaded or not (content checks read a scene's Const before it is live).
    const Generated::Sprites& OwnSprites() const { return sprites_; }

    // [SECTION] Waits shared by every routine
    using WFS = ConstWFS;

    // [SECTION] Content: registers "Const" and its groups as content types (field names as above,
    // e.g. {"type": "Const", "fields": {"Curves": {"linear": "linear"}}}).
    static void Register(eng::ComponentRegistry& registry);

  private:
    Generated::Materials materials_;
    Generated::Colors colors_;
    Generated::Curves curves_;
    Generated::Dialogs dialogs_;
    Generated::FixedValues fixedValues_;
    Generated::Sprites sprites_;
};

} // namespace Halvio::Constants
