// A group of UI elements that fade, stop reacting or let touches through together.
//
// Groups nest multiplicatively: a graphic under a group at alpha 0.5 inside another at 0.5 draws
// at 0.25. interactable and blocksRaycasts are and-ed down the hierarchy. A group that still
// blocks raycasts at alpha 0 keeps catching touches: turn blocksRaycasts off to let them through.
#pragma once

#include "engine/core/Object.h"

namespace eng {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;              // 0..1, multiplies every graphic below
    bool interactable = true;        // buttons and sliders below react to input
    bool blocksRaycasts = true;      // graphics below can be hit at all
    bool ignoreParentGroups = false; // start afresh from here (alpha and flags)

    // What the groups from `t` up to its canvas add up to. Inactive or disabled groups count as
    // absent.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const Transform& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
