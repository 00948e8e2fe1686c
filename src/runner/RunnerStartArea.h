// The gate of each level's start: it checks each new level copy (LevelCheck) and refuses to start
// one that lacks what the runner needs, and gives the plate a cursor image when the scene has
// none. The HUD's start menu (UIMgr.OnDragToMoveClick) starts an accepted level; in a scene
// without that menu (test and tool scenes) the first press after a load starts it instead.
#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Halvio {

class RunnerStartArea : public eng::Component {
  public:
    // Waiting for the press that starts the loaded level.
    bool Armed() const { return armed_; }
    // Why the current level was refused (empty when it was accepted).
    const std::string& Refusal() const { return refusal_; }

    // The start menu's action: progression start event, then GMgr.OnStart().
    void OnDragToMoveClick();
    // The same for the current context, without a start area.
    static void StartLevel(eng::Context& ctx);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void OnGameLoaded();
    void EnsureCursor();

    bool armed_ = false;
    std::string refusal_;
};

} // namespace Halvio
