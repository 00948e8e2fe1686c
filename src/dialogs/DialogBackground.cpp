/*
 * Tints the dimming image between its two colours and switches touch catching in the same call, so
 * touches change hands when a fade starts, not when it ends.
 */
#include "src/dialogs/DialogBackground.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "src/dialogs/DialogMgr.h"

namespace Halvio {

void DialogBackground::Awake() {
    if (eng::Image* image = background.Get()) image->raycastTarget = false;
}

void DialogBackground::FadeTo(eng::Color color, float time, bool catchTouches) {
    eng::Image* image = background.Get();
    if (!image) return;
    image->raycastTarget = catchTouches;
    // A tween left from an earlier fade would go on writing the colour, so it is stopped before
    // the new colour or tween is set.
    eng::tween::Manager().Kill(image);
    if (time <= 0.0f)
        image->color = color;
    else
        eng::tween::Tint(*image, color, time);
}

void DialogBackground::FadeIn(float time) {
    FadeTo(targetColor, time, true);
}
void DialogBackground::FadeOut(float time) {
    FadeTo(defaultColor_, time, false);
}

void DialogBackground::OnBackgroundClicked() {
    if (DialogMgr* mgr = DialogMgr::Instance()) mgr->OnDialogBackgroundClicked();
}

} // namespace Halvio
