// The two states the game manager reports through GMgr::OnGameStateChanged.
#pragma once

namespace Halvio {

enum class GameState {
    RUNNER = 0, // at every level load
    CANNON = 1, // when the cannon phase begins
};

} // namespace Halvio
