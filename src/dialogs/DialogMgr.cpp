/*
 * Turns a request for a dialog into a copy under the canvas and then shows or queues it. Prepare
 * hands the copy back inactive, and ShowDialog activates it when its turn comes. OnDialogClosed
 * destroys the closed dialog and passes the screen to the next in the queue, so
 * AreThereActiveDialogs stays set from one dialog to the next and drops when none is left waiting.
 */
#include "src/dialogs/DialogMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "src/dialogs/DialogBackground.h"

#include <string>

namespace Halvio {

namespace {
struct DialogOpenedTag {};
} // namespace

GameEvent<>& DialogMgr::OnDialogOpened() {
    return ContextEvent<DialogOpenedTag>(eng::Context::Current());
}

void DialogMgr::Awake() {
    SceneSingleton::Awake();
    if (eng::Resources* res = Ctx().Find<eng::Resources>())
        dialogTemplates_ = res->LoadAllTemplatesWith<BaseDialog>(kTemplateFolder);
    else
        Ctx().GetLog().Error("DialogMgr: no Resources service, so no dialog templates from " +
                             std::string(kTemplateFolder));
}

// Deactivates the copy before parenting it, so it does not appear on the canvas early;
// CreateAndWait therefore runs OnCreate on an inactive object. Without a canvas the copy keeps its
// parent and is still usable.
bool DialogMgr::Prepare(eng::Object& copy) {
    copy.SetActive(false);
    eng::Canvas* canvas = currentCanvas.Get();
    if (canvas) copy.GetTransform().SetParent(&canvas->GetTransform(), true);
    copy.GetTransform().SetLocalScale({1, 1, 1});
    copy.GetTransform().SetLocalPosition({0, 0, 0});
    return true;
}

std::string DialogMgr::TypeName(const std::type_info& type) {
    const eng::Context* ctx = eng::Context::CurrentOrNull();
    const eng::ComponentRegistry* reg = ctx ? ctx->Find<eng::ComponentRegistry>() : nullptr;
    const eng::TypeInfo* info = reg ? reg->Find(std::type_index(type)) : nullptr;
    return info ? info->Name() : std::string("dialog class without a registered name");
}

void DialogMgr::MissingTemplate(const std::type_info& type) const {
    Ctx().GetLog().Error(std::string("DialogMgr: no template in ") + kTemplateFolder + " carries a " +
                         TypeName(type));
}

void DialogMgr::NoManager(const std::type_info& type) {
    eng::Context::Current().GetLog().Error("DialogMgr: no dialog manager in the scene to make a " +
                                           TypeName(type));
}

void DialogMgr::DialogShowRequested(BaseDialog& dialog) {
    // Three requests in a row on an empty screen show the first and queue the other two in order.
    if (!AreThereActiveDialogs && dialogQueue_.empty())
        ShowDialog(dialog);
    else
        dialogQueue_.emplace_back(&dialog);
}

void DialogMgr::ShowDialog(BaseDialog& dialog) {
    AreThereActiveDialogs = true;
    if (eng::GraphicRaycaster* raycaster = currentGraphicRaycaster.Get()) raycaster->SetEnabled(true);
    if (DialogBackground* bg = dialogBackground.Get()) {
        if (dialog.ShowDialogBackground())
            bg->FadeIn(kBackgroundFadeSeconds);
        else
            bg->FadeOut(kBackgroundFadeSeconds);
    }
    // Set before the dialog is activated and told to show, so code run by those steps already
    // finds it through CurrentDialog.
    currentDialog_ = eng::Ref<BaseDialog>(&dialog);
    dialog.GetObject().SetActive(true);
    if (eng::RectTransform* rect = dialog.thisRectTransform) {
        rect->SetOffsetMax({0, 0});
        rect->SetOffsetMin({0, 0});
    }
    dialog.DialogMgrShow();
    OnDialogOpened().Raise();
}

void DialogMgr::OnDialogClosed(BaseDialog& dialog) {
    eng::Object& o = dialog.GetObject();
    o.SetActive(false);
    o.GetTransform().SetParent(nullptr, true);
    o.GetWorld().Destroy(o);

    // Dialogs destroyed while they waited (with their scene) are skipped.
    while (!dialogQueue_.empty() && !dialogQueue_.front())
        dialogQueue_.pop_front();
    if (dialogQueue_.empty()) {
        AreThereActiveDialogs = false;
        if (DialogBackground* bg = dialogBackground.Get()) bg->FadeOut(kBackgroundFadeSeconds);
        return;
    }
    BaseDialog* next = dialogQueue_.front().Get();
    // Removed before ShowDialog, which raises OnDialogOpened: a listener that requests or closes a
    // dialog from there must not meet this one still in the queue.
    dialogQueue_.pop_front();
    ShowDialog(*next);
}

void DialogMgr::OnDialogBackgroundClicked() {
    // The reference goes empty once its dialog is destroyed, so a later click on the background
    // does nothing.
    if (BaseDialog* d = currentDialog_.Get()) d->OnDialogBackgroundClicked();
}

void DialogMgr::ClearQueue() {
    // Closing a waiting dialog runs the close handling, which would show the next one: empty the
    // queue first, then close what was in it.
    std::deque<eng::Ref<BaseDialog>> dropped;
    dropped.swap(dialogQueue_);
    for (auto& d : dropped)
        if (BaseDialog* dialog = d.Get()) {
            eng::Object& o = dialog->GetObject();
            o.SetActive(false);
            o.GetTransform().SetParent(nullptr, true);
            o.GetWorld().Destroy(o);
        }
    // Worked out afresh instead of cleared, because the dialog on screen outlives this call: with
    // one shown and two waiting, the flag stays true.
    AreThereActiveDialogs = currentDialog_ && currentDialog_->IsActive();
}

void DialogMgr::HideDialogBackground() {
    if (DialogBackground* bg = dialogBackground.Get()) bg->FadeOut(0);
}

} // namespace Halvio
