// One skin entry of the shop: its picture, the selected and roll frames and the padlock. The entry
// shows skin ButtonIndex (set by the shop); a tap goes to the shop, which selects it if unlocked.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
} // namespace eng

namespace Halvio {

class ShopDialog;

class ShopSkinButton : public eng::Component {
  public:
    eng::Ref<eng::Object> iconWrapper;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Image> selectedFrame;
    eng::Ref<eng::Image> rollFrame;
    eng::Ref<eng::Image> padlock;
    int ButtonIndex = 0;
    // Found on creation: the shop above, and a standard button on this element if there is one.
    eng::Ref<ShopDialog> shopDialog;
    eng::Ref<eng::Button> button;

    void OnButtonClick();
    void SetSelected(bool selected);
    void SetLocked(bool locked);
    void SetRollFrame(bool shown);
    // Selected and locked looks from the store.
    void Refresh();
    bool IsUnlocked() const;
    bool RollFrameShown() const;

  protected:
    void Awake() override;
};

} // namespace Halvio
