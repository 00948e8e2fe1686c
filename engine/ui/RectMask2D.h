// Clips everything below it to its rect on screen (the axis-aligned box of its corners): a
// scroll view's viewport shows only the visible page, and touches outside it miss the pages.
#pragma once

#include "engine/core/Object.h"

namespace eng {

class RectMask2D : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
