// The start of a level until the HUD's start menu takes over: a full-screen area that, on the
// first press after a level has loaded, does what the menu's drag area does (the analytics
// progression start event with the stage number, then GMgr.OnStart()). It also checks each new
// level copy (LevelCheck) and refuses to start one that lacks what the runner needs, and gives the
// plate a cursor image when the scene has none.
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
