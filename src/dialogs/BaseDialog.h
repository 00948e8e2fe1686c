// The base of every modal window (level completed, level failed, tutorial, settings, rate-us,
// shop). A dialog object lives for one showing: DialogMgr makes it from its template, calls
// OnCreate, and the caller prepares it and calls Show(); the manager shows it when its turn
// comes. Hide() plays the out animation, whose end hands the dialog back to the manager, which
// destroys it and shows the next one waiting.
//
// Life, in order: creation (Awake: two paused timelines of callbacks, then OnAwake) → OnCreate →
// Show → DialogMgrShow → InAnimationStarted → InAnimationEnded at AnimationInTime() → Hide →
// OutAnimationStarted → OutAnimationEnded at AnimationOutTime() → destroyed by the manager.
// The root carries a CanvasGroup and a RectTransform. Subclasses override the hooks below and call
// the base first.
//
// Sections: [Operations] [Hooks] [State]
#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "src/dialogs/DialogAnimationType.h"

namespace eng {
class CanvasGroup;
class RectTransform;
} // namespace eng

namespace Halvio {

class BaseDialog : public eng::Component {
  public:
    // [SECTION] Operations
    // Asks the manager to show this dialog now or after the dialogs before it.
    void Show();
    // Called by the manager when this dialog's turn comes.
    void DialogMgrShow();
    // Starts closing: in-animation callbacks not yet run never run. immediate: the whole out
    // animation, the manager's close handling included, has run when Hide returns.
    void Hide(bool immediate);
    // An opening dialog jumps to its shown state (its InAnimationEnded runs).
    void ShowImmediatelyIfShowing();
    // The manager forwards clicks on the dimmed background.
    void OnDialogBackgroundClicked();
    // A do-nothing target for UI bindings.
    void EmptyFunction();

    // [SECTION] Hooks
    virtual void OnCreate() = 0;
    virtual void OnAwake() {}
    virtual void InAnimationStarted();
    virtual void InAnimationEnded();
    virtual void OutAnimationStarted();
    virtual void OutAnimationEnded();
    virtual DialogAnimationType GetAnimationType() const { return DialogAnimationType::SCALE; }
    virtual float AnimationInTime() const { return 0.2f; }  // seconds
    virtual float AnimationOutTime() const { return 0.2f; } // seconds
    virtual eng::Ease AnimationInEaseType() const { return eng::Ease::OutExpo; }
    virtual eng::Ease AnimationOutEaseType() const { return eng::Ease::InExpo; }
    virtual bool ShowDialogBackground() const { return true; }
    virtual bool HidesOnBackClicked() const { return false; }

    // [SECTION] State
    eng::RectTransform* thisRectTransform = nullptr;
    eng::Vec3 showingPosition{};
    eng::Vec3 hidingPosition{};
    bool backButtonHideAvailable = false;
    bool IsActive() const { return isActive_; }
    eng::CanvasGroup* Group() const { return canvasGroup_; }
    const eng::SequenceHandle& InSequence() const { return inSequence_; }
    const eng::SequenceHandle& OutSequence() const { return outSequence_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    eng::Vec3 ScreenPoint(float xPercent, float yPercent) const;
    void BuildTimelines();

    eng::CanvasGroup* canvasGroup_ = nullptr;
    eng::SequenceHandle inSequence_;
    eng::SequenceHandle outSequence_;
    eng::Vec3 exitPosition_{};
    float inTime_ = 0.2f;
    float outTime_ = 0.2f;
    bool isActive_ = false;
};

} // namespace Halvio
