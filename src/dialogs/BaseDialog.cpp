/*
 * Plays one dialog's opening and closing as two timelines of callbacks, both built once in Awake.
 * DialogMgrShow restarts the first and Hide the second; the tweens themselves are created inside
 * the callbacks, at playback. The hooks at each end of a timeline switch input on the canvas
 * group, and the last one reports the closed dialog to DialogMgr. Show merely passes a request to
 * the manager, while subclasses choose animation, times and eases through virtual functions.
 */
#include "src/dialogs/BaseDialog.h"

#include "engine/core/Context.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/dialogs/DialogMgr.h"
#include "src/util/ScreenArea.h"

namespace Halvio {

void BaseDialog::Awake() {
    thisRectTransform = GetComponent<eng::RectTransform>();
    canvasGroup_ = GetComponent<eng::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = &GetObject().AddComponent<eng::CanvasGroup>();
    canvasGroup_->interactable = true;
    // Raycasts stay off until InAnimationStarted, so a dialog still waiting for its turn takes no
    // clicks.
    canvasGroup_->blocksRaycasts = false;
    canvasGroup_->alpha = GetAnimationType() == DialogAnimationType::FADE ? 0.0f : 1.0f;

    inSequence_ = eng::tween::Manager().Sequence();
    outSequence_ = eng::tween::Manager().Sequence();
    // Auto-kill is off because the handles are used long after they are built: Hide still has to
    // query and complete the opening. Paused, both wait for their Restart.
    for (eng::SequenceHandle* s : {&inSequence_, &outSequence_})
        s->SetAutoKill(false).SetLink(GetObject().SelfRef()).Pause();
    // Read once, before the build, so that callback positions and tween lengths come from the same
    // numbers.
    inTime_ = AnimationInTime();
    outTime_ = AnimationOutTime();
    BuildTimelines();
    // A change made after the build still counts, because moveTo keeps pointers to these fields
    // and reads them when its callback runs. An OnAwake override can adjust them for the same
    // reason.
    hidingPosition.z = 0;
    showingPosition.z = 0;
    OnAwake();
}

// Percentages below 0 or above 100 give points off the screen, where the moving dialogs start or
// end. Without a manager or canvas every point is the origin, so those dialogs then open and close
// without travelling.
eng::Vec3 BaseDialog::ScreenPoint(float xPercent, float yPercent) const {
    DialogMgr* mgr = DialogMgr::Instance();
    eng::Canvas* canvas = mgr ? mgr->currentCanvas.Get() : nullptr;
    if (!canvas) return {};
    // The dialog canvas draws in screen pixels, so its visible area is the screen itself, centred
    // where the canvas sits; the inverse transform takes the point into the canvas's UI units.
    const eng::Vec2 screen = canvas->ScreenSize();
    const eng::Vec2 fromCentre = ScreenArea{screen.x, screen.y}.PercentToXY(xPercent, yPercent);
    const eng::Vec3 p{screen.x * 0.5f + fromCentre.x, screen.y * 0.5f + fromCentre.y, 0.0f};
    eng::Vec3 local = canvas->GetTransform().InverseTransformPoint(p);
    local.z = 0;
    return local;
}

// Every timeline starts with its started hook at 0 and finishes with its ended hook at the full
// duration. The started hook is inserted ahead of the tween because InAnimationStarted puts the
// dialog where the movement has to begin.
void BaseDialog::BuildTimelines() {
    eng::Transform& t = GetTransform();
    eng::Ref<BaseDialog> self(this);
    // A call through a pointer to a virtual member still dispatches virtually, so overrides in
    // subclasses are the ones that run.
    auto call = [self](void (BaseDialog::*hook)()) {
        return [self, hook] {
            if (BaseDialog* d = self.Get()) (d->*hook)();
        };
    };
    // target points into the dialog itself, so it is read only after self has been resolved.
    auto moveTo = [self, &t](const eng::Vec3* target, float seconds, bool in) {
        return [self, &t, target, seconds, in] {
            BaseDialog* d = self.Get();
            if (!d) return;
            eng::tween::Manager()
                .LocalMove(t, *target, seconds)
                .SetEase(in ? d->AnimationInEaseType() : d->AnimationOutEaseType());
        };
    };
    const float in = inTime_;
    const float out = outTime_;

    switch (GetAnimationType()) {
    case DialogAnimationType::MOVE_BOT:
        hidingPosition = ScreenPoint(50, -50);
        showingPosition = ScreenPoint(50, 50);
        inSequence_.InsertCallback(0, call(&BaseDialog::InAnimationStarted))
            .InsertCallback(0, moveTo(&showingPosition, in, true))
            .InsertCallback(in, call(&BaseDialog::InAnimationEnded));
        outSequence_.InsertCallback(0, call(&BaseDialog::OutAnimationStarted))
            .InsertCallback(0, moveTo(&hidingPosition, out, false))
            .InsertCallback(out, call(&BaseDialog::OutAnimationEnded));
        break;
    case DialogAnimationType::MOVE_FROM_LEFT:
    case DialogAnimationType::MOVE_FROM_TOP: {
        const bool left = GetAnimationType() == DialogAnimationType::MOVE_FROM_LEFT;
        hidingPosition = left ? ScreenPoint(-50, 50) : ScreenPoint(50, 150);
        showingPosition = ScreenPoint(50, 50);
        // These two cross the screen instead of going back: from the left, x runs from -50 to 50
        // and leaves at 150; from the top, y runs from 150 to 50 and leaves at -50. That is why
        // they need a third position.
        exitPosition_ = left ? ScreenPoint(150, 50) : ScreenPoint(50, -50);
        inSequence_.InsertCallback(0, call(&BaseDialog::InAnimationStarted))
            .InsertCallback(0, moveTo(&showingPosition, in, true))
            .InsertCallback(in, call(&BaseDialog::InAnimationEnded));
        outSequence_.InsertCallback(0, call(&BaseDialog::OutAnimationStarted))
            .InsertCallback(0, moveTo(&exitPosition_, out, false))
            .InsertCallback(out, call(&BaseDialog::OutAnimationEnded));
        break;
    }
    case DialogAnimationType::SCALE: {
        // The dialog opens in place. With in at 0.2 s, the scale heads for 1.02 at 0 s, 0.99 at
        // 0.066 s and 1 at 0.132 s, each over 0.066 s, so the last step ends at 0.198 s, just
        // ahead of the ended hook.
        showingPosition = hidingPosition = {};
        // The pulse names no ease of its own: the tween library's default applies.
        inSequence_.InsertCallback(0, call(&BaseDialog::InAnimationStarted))
            .InsertCallback(0,
                            [self, &t, in] {
                                BaseDialog* d = self.Get();
                                if (!d) return;
                                t.SetLocalScale({1, 1, 1});
                                t.SetLocalPosition(d->showingPosition);
                                eng::tween::Manager().Scale(t, 1.02f, in * 0.33f);
                            })
            .InsertCallback(in * 0.33f, [&t, in] { eng::tween::Manager().Scale(t, 0.99f, in * 0.33f); })
            .InsertCallback(in * 0.66f, [&t, in] { eng::tween::Manager().Scale(t, 1.0f, in * 0.33f); })
            .InsertCallback(in, call(&BaseDialog::InAnimationEnded));
        outSequence_.InsertCallback(0, call(&BaseDialog::OutAnimationStarted))
            .InsertCallback(
                0,
                [self, &t, out] {
                    if (BaseDialog* d = self.Get())
                        eng::tween::Manager().Scale(t, 1.02f, out).SetEase(d->AnimationOutEaseType());
                })
            .InsertCallback(out, call(&BaseDialog::OutAnimationEnded));
        break;
    }
    case DialogAnimationType::FADE:
    default: {
        showingPosition = hidingPosition = {};
        // The group sits on the same object as the dialog, so testing self in the callbacks covers
        // this raw pointer too.
        eng::CanvasGroup* group = canvasGroup_;
        inSequence_.InsertCallback(0, call(&BaseDialog::InAnimationStarted))
            .InsertCallback(0,
                            [self, group, in] {
                                if (BaseDialog* d = self.Get())
                                    eng::tween::Fade(*group, 1.0f, in).SetEase(d->AnimationInEaseType());
                            })
            .InsertCallback(in, call(&BaseDialog::InAnimationEnded));
        outSequence_.InsertCallback(0, call(&BaseDialog::OutAnimationStarted))
            .InsertCallback(0,
                            [self, group, out] {
                                if (BaseDialog* d = self.Get())
                                    eng::tween::Fade(*group, 0.0f, out).SetEase(d->AnimationOutEaseType());
                            })
            .InsertCallback(out, call(&BaseDialog::OutAnimationEnded));
        break;
    }
    }
}

void BaseDialog::Show() {
    if (DialogMgr* mgr = DialogMgr::Instance())
        mgr->DialogShowRequested(*this);
    else
        Ctx().GetLog().Error("BaseDialog: no DialogMgr in the scene to show \"" + GetObject().Name() + "\"");
}

void BaseDialog::DialogMgrShow() {
    GetTransform().SetLocalPosition(hidingPosition);
    GetTransform().SetAsLastSibling();
    inSequence_.Restart();
    isActive_ = true;
}

void BaseDialog::Hide(bool immediate) {
    // Cleared first, so Escape or a background click during the closing cannot start it again.
    backButtonHideAvailable = false;
    if (inSequence_.IsActive()) {
        // The opening is finished without its callbacks and then killed. Otherwise
        // InAnimationEnded could still run and make the closing dialog interactable and hideable
        // again.
        inSequence_.Complete(false);
        inSequence_.Kill();
    }
    outSequence_.Restart();
    if (immediate) outSequence_.Complete(true);
}

void BaseDialog::ShowImmediatelyIfShowing() {
    // isActive_ stays true until the closing has ended, so IsPlaying is what limits this to the
    // opening.
    if (isActive_ && inSequence_.IsPlaying()) inSequence_.Complete(true);
}

void BaseDialog::OnDialogBackgroundClicked() {
    // The flag is set by InAnimationEnded and cleared by Hide, so clicks during either animation
    // are ignored.
    if (backButtonHideAvailable && HidesOnBackClicked()) Hide(false);
}

void BaseDialog::EmptyFunction() {
    Ctx().GetLog().Info("This is a placeholder function.");
}

void BaseDialog::InAnimationStarted() {
    if (GetAnimationType() != DialogAnimationType::FADE) {
        GetTransform().SetLocalPosition(hidingPosition);
        canvasGroup_->alpha = 1.0f;
    } else {
        canvasGroup_->alpha = 0.0f;
    }
    // From here the dialog catches clicks, but its own controls do not answer until
    // InAnimationEnded.
    canvasGroup_->blocksRaycasts = true;
    canvasGroup_->interactable = false;
}

void BaseDialog::InAnimationEnded() {
    canvasGroup_->interactable = true;
    backButtonHideAvailable = true;
}

void BaseDialog::OutAnimationStarted() {
    canvasGroup_->interactable = false;
    canvasGroup_->blocksRaycasts = false;
}

void BaseDialog::OutAnimationEnded() {
    canvasGroup_->blocksRaycasts = false;
    // IsActive still returns true while the manager handles the close. This object must outlive
    // that call, since isActive_ is written after it.
    if (DialogMgr* mgr = DialogMgr::Instance()) mgr->OnDialogClosed(*this);
    isActive_ = false;
}

void BaseDialog::Update() {
    // Escape obeys the same two conditions as a click on the background.
    if (!backButtonHideAvailable || !HidesOnBackClicked()) return;
    eng::Input* input = Ctx().Find<eng::Input>();
    if (input && input->GetKeyDown(eng::Key::Escape)) Hide(false);
}

void BaseDialog::OnDestroy() {
    // Linked timelines die with the object anyway; killing them here without their callbacks keeps
    // a dialog destroyed mid-show (a scene change) from calling back into the manager.
    inSequence_.Kill();
    outSequence_.Kill();
}

} // namespace Halvio
