/*
 * Recolours a tab's border and inner image independently, so a tab with either reference unset
 * still shows its state through the other image.
 */
#include "src/screens/ShopHeaderButton.h"

#include "engine/ui/Image.h"
#include "src/persistence/Const.h"

namespace Halvio {

void ShopHeaderButton::ToggleActive(bool active) {
    const auto& colors = Constants::Const::Colors();
    if (eng::Image* b = border.Get())
        b->color = active ? colors.shopHeaderBorderActive : colors.shopHeaderBorderInactive;
    if (eng::Image* i = inner.Get())
        i->color = active ? colors.shopHeaderInnerActive : colors.shopHeaderInnerInactive;
}

} // namespace Halvio
