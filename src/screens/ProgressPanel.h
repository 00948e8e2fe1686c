// The HUD's strip of the three levels of the current dust cycle (1-3, 4-6, ...): played levels
// in blue, the current one mixed, those to come in yellow. Refreshed at every level load.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <vector>

namespace Halvio {

class ProgressPanelEntry;

class ProgressPanel : public eng::Component {
  public:
    static constexpr int kEntries = 3;
    std::vector<eng::Ref<ProgressPanelEntry>> entries; // exactly three, checked at scene load
    eng::Sprite progressIconMixed;
    eng::Sprite progressIconBlue;
    eng::Sprite progressIconYellow;

    // The three level numbers of level's group.
    static std::array<int, kEntries> GroupOf(int level);
    void OnGameLoaded(int currentLevel);

  protected:
    void Awake() override;
};

} // namespace Halvio
