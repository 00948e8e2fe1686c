// A page tab of the shop: its border and inner images take the active or inactive tab colours of
// the asset registry (Const.Colors.shopHeader...). Called from the tabs' bindings, not the shop.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace Halvio {

class ShopHeaderButton : public eng::Component {
  public:
    eng::Ref<eng::Image> border;
    eng::Ref<eng::Image> inner;

    void ToggleActive(bool active);
    // For bindings, which pass ints.
    void SetActiveTab(int active) { ToggleActive(active != 0); }
};

} // namespace Halvio
