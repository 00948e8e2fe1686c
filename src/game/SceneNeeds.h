// What a scene of the game will need later, checked when the scene loads: the dialogs the game
// shows, every level in the game manager's list and every castle. Content that is broken there
// would otherwise load, play, and then hang at the first win or fail, when the missing piece is
// first asked for. RegisterGame adds this as a scene validator (SceneManager.h); a scene that
// fails it does not load, and the first problem comes back naming its file, object and field.
#pragma once

#include "engine/core/Result.h"

namespace eng {
class Context;
class Template;
} // namespace eng

namespace Halvio {

eng::Result<void> CheckSceneNeeds(eng::Context& ctx, const eng::Template& scene);

} // namespace Halvio
