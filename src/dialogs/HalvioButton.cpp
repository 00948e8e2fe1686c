/*
 * Runs a button's press from touch down to release or drag-out. The trigger's pointer-down entry
 * calls EventTrigger_PointerDown, which stores the hit size and sets isDown_; Update then follows
 * Controls until the touch ends or leaves the bounds. Cancel reports a drag-out to the trigger,
 * whose release check also uses IsTouchInBounds, so both judge the touch by the same rectangle.
 */
#include "src/dialogs/HalvioButton.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/dialogs/HalvioButtonEventTrigger.h"
#include "src/runner/Controls.h"
#include "src/screens/UIMgr.h"

namespace Halvio {

namespace {
bool InputLocked() {
    const Controls* c = Controls::Instance();
    return c && c->InputLocked;
}
} // namespace

void HalvioButton::Awake() {
    rt_ = eng::Ref<eng::RectTransform>(GetComponent<eng::RectTransform>());
    eventTrigger_ = eng::Ref<HalvioButtonEventTrigger>(GetComponent<HalvioButtonEventTrigger>());
    if (HalvioButtonEventTrigger* trigger = eventTrigger_.Get()) {
        // The action holds a reference instead of a bare this, so a press arriving after the
        // button is gone finds null and does nothing.
        eng::Ref<Component> self = SelfRef();
        trigger->Add(eng::PointerEvent::Down, [self](eng::PointerEventData&) {
            if (auto* b = static_cast<HalvioButton*>(self.Get())) b->EventTrigger_PointerDown();
        });
    }
    gobToScale_ = ScaleCustomObject.Enabled ? ScaleCustomObject.gobToScale : GetObject().SelfRef();
}

float HalvioButton::CanvasScale() const {
    const UIMgr* ui = UIMgr::Instance();
    if (const eng::Canvas* main = ui ? ui->mainCanvas.Get() : nullptr) return main->ScaleFactor();
    // Scenes without a HUD (tests, tools): the canvas the button is drawn on has the same scale.
    const eng::Canvas* own = const_cast<eng::Object&>(GetObject()).GetComponentInParent<eng::Canvas>();
    return own ? own->ScaleFactor() : 1.0f;
}

void HalvioButton::EventTrigger_PointerDown() {
    if (InputLocked() || !buttonEnabled_) return;
    const eng::Vec2 size = rt_ ? rt_->Size() : eng::Vec2{};
    const float scale = CanvasScale();
    // A button 200 units wide on a canvas of scale 1.5 gives 200 * 1.5 + 30 = 330 pixels.
    widthOnTouchDownScaled_ = size.x * scale + kTouchTolerance;
    heightOnTouchDownScaled_ = size.y * scale + kTouchTolerance;
    isDown_ = true;
    if (DontScaleOnClick || !gobToScale_) return;
    ScaleTo(minScale);
}

void HalvioButton::ScaleTo(float scale) {
    eng::Object* target = gobToScale_.Get();
    if (!target) return;
    eng::Transform& t = target->GetTransform();
    auto& tweens = eng::tween::Manager();
    // Passing true completes the running tweens, so a release in the middle of the shrink springs
    // back from the full 0.9, and two sets of tweens never write the same scale.
    tweens.Kill(&t, true);
    tweens.ScaleX(t, scale, kScaleSeconds).SetEase(eng::Ease::OutSine);
    tweens.ScaleY(t, scale, kScaleSeconds).SetEase(eng::Ease::OutSine);
}

bool HalvioButton::IsTouchInBounds() const {
    const Controls* c = Controls::Instance();
    const eng::RectTransform* rt = rt_.Get();
    if (!c || !rt) return false;
    const eng::Vec2 p = c->TouchPosition();
    const eng::UiRect r = rt->ScreenRect();
    // With r.x 100, r.w 300 and pivot.x 0.5 the centre is 250; a stored width of 330 then accepts
    // x from 85 to 415.
    const eng::Vec2 centre{r.x + r.w * rt->pivot.x, r.y + r.h * rt->pivot.y};
    const float halfW = widthOnTouchDownScaled_ * 0.5f;
    const float halfH = heightOnTouchDownScaled_ * 0.5f;
    return centre.x - halfW <= p.x && p.x <= centre.x + halfW && centre.y - halfH <= p.y &&
           p.y <= centre.y + halfH;
}

void HalvioButton::Update() {
    if (!isDown_) return;
    const Controls* c = Controls::Instance();
    if (!c) return;
    // Cancel clears isDown_, so a drag-out and release in the same frame does not also run the
    // release branch below.
    if (c->IsDragging && !IsTouchInBounds()) Cancel();
    if (isDown_ && c->TouchUp) {
        isDown_ = false;
        if (!DontScaleOnClick) ScaleTo(maxScale);
    }
}

void HalvioButton::Cancel() {
    isDown_ = false;
    if (HalvioButtonEventTrigger* trigger = eventTrigger_.Get()) trigger->SetClickCancelled(true);
    eng::Object* target = gobToScale_.Get();
    if (!buttonEnabled_ || DontScaleOnClick || !target) return;
    eng::Transform& t = target->GetTransform();
    eng::tween::Manager().Kill(&t, true);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    ScaleTo(maxScale);
}

void HalvioButton::OnDestroy() {
    // The scaled object may be a separate one that outlives the button, so its tweens are stopped
    // here.
    if (eng::Object* target = gobToScale_.Get()) eng::tween::Manager().Kill(&target->GetTransform(), false);
}

void HalvioButton::EmptyFunction() {
    Ctx().GetLog().Info("This is a placeholder function.");
}

} // namespace Halvio
