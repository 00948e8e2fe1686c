/*
 * Paints one strip entry from two flags, taking its pictures from the panel so that the entries
 * share one set.
 */
#include "src/screens/ProgressPanelEntry.h"

#include "engine/ui/Image.h"
#include "src/screens/ProgressPanel.h"

namespace Halvio {

void ProgressPanelEntry::ToggleActive(bool toggle, bool current) {
    if (eng::Image* icon = image.Get()) {
        if (const ProgressPanel* p = panel.Get())
            icon->sprite = current  ? p->progressIconMixed
                           : toggle ? p->progressIconBlue
                                    : p->progressIconYellow;
    }
    // Follows `toggle` alone, so a missing icon or panel does not stop it.
    if (eng::Image* line = previousLineProgress.Get()) line->GetObject().SetActive(toggle);
}

} // namespace Halvio
