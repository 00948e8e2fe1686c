// The game's entry points for the app.
//
//   Halvio::RegisterGame(ctx);          after the engine's content services and component types
//   sceneManager.LoadScene("Halvio_MainScene");
//   ...frames...
//   Halvio::ReportGame(ctx, report["game"]);
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Context;
}

namespace Halvio {

// Registers every game component, record, enum and data-asset type in the context's
// ComponentRegistry (and the runner's, through RegisterRunner), and adds the generated plate-skin
// pictures and game meshes to its Assets (PlateSkinPictures.h, GameMeshes.h), and has the
// SceneManager (if there is one) check what each scene will need (SceneNeeds.h). Needs a
// ComponentRegistry in the context; call it once per context.
void RegisterGame(eng::Context& ctx);

// Fills the report's "game" object with the game manager's state (an empty object when the
// running scene has none): levelIndex, levelCounter, ThemeIndex, dustLevelMod, Lives, Fail,
// Finished, GodMode, CollectedCoins, CollectedObjectsAll, CollectedObjectsCorrectBucketCounter,
// MovedObjects, the counts of AllObjects, LeftBalls, RightBalls, IncorrectBalls and AllDust, and
// castleActive (whether the current finish line's castle is shown), and DustInBowls (GMgr::DustTally:
// grindings, grains, outside, moving).
void ReportGame(eng::Context& ctx, nlohmann::json& game);

} // namespace Halvio
