// Asks for a star rating, in its first, plain form: five star buttons, a rate button and a close
// button. Rating stores RateUsCompleted, so the game never asks again; closing stores nothing.
#pragma once

#include "src/dialogs/BaseDialog.h"

#include <vector>

namespace Halvio {

class RateUsDialog : public BaseDialog {
  public:
    // The lit pictures of the five stars, in order.
    std::vector<eng::Ref<eng::Object>> starsActive;

    void OnCreate() override {}
    float AnimationInTime() const override { return 0.1f; }
    float AnimationOutTime() const override { return 0.1f; }

    // index 0..4 of the star pressed: stars up to it light up.
    void OnStarButtonClicked(int index);
    // The rate button: only once a star is chosen.
    void YesClicked();
    void HideClicked() { Hide(false); }
    void OnContinueClicked() { Hide(false); }
    int SelectedStars() const { return selectedStars_; }

  private:
    int selectedStars_ = 0;
};

} // namespace Halvio
