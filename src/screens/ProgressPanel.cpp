/*
 * Refills the strip at each game load: GroupOf picks the numbers, and each entry gets its number
 * and is told whether it is reached or current.
 */
#include "src/screens/ProgressPanel.h"

#include "engine/ui/Text.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/screens/ProgressPanelEntry.h"

#include <string>

namespace Halvio {

void ProgressPanel::Awake() {
    GMgr::OnGameLoaded().Add(*this, [this] { OnGameLoaded(Storage::LevelTotal.Value()); });
}

std::array<int, ProgressPanel::kEntries> ProgressPanel::GroupOf(int level) {
    // Adding 3 before the second modulo keeps negative levels within 0..2. Levels 4, 5 and 6 take
    // the default, 2 and 0 cases, and all give {4, 5, 6}.
    switch (((level % 3) + 3) % 3) {
    case 0:
        return {level - 2, level - 1, level};
    case 2:
        return {level - 1, level, level + 1};
    default:
        return {level, level + 1, level + 2};
    }
}

void ProgressPanel::OnGameLoaded(int currentLevel) {
    const auto numbers = GroupOf(currentLevel);
    for (size_t i = 0; i < entries.size() && i < numbers.size(); ++i) {
        ProgressPanelEntry* entry = entries[i].Get();
        if (!entry) continue;
        if (eng::Text* t = entry->text.Get()) t->SetText(std::to_string(numbers[i]));
        entry->ToggleActive(currentLevel >= numbers[i], currentLevel == numbers[i]);
    }
}

} // namespace Halvio
