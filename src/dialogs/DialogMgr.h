// Owns every dialog: loads one template per dialog class from the content folder
// "resources/Dialogs" on creation, makes a fresh copy whenever game code asks for a dialog, and
// shows dialogs strictly one at a time, first in, first out. While any dialog is up the
// DialogBackground dims the game and AreThereActiveDialogs is set (gameplay ignores touches).
//
//   DialogMgr::Show<LevelFailedDialog>();                       // made, OnCreate, shown or queued
//   auto* d = DialogMgr::CreateAndWait<LevelCompletedDialog>(); // made and OnCreate only
//   d->Initialize(); d->Show();
//
// Asking for a class without a template logs an error and gives null.
//
// Sections: [Scene] [Making dialogs] [Queue] [Background]
#pragma once

#include "engine/core/Context.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "src/dialogs/BaseDialog.h"
#include "src/game/GameEvent.h"
#include "src/persistence/SceneSingleton.h"

#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

namespace eng {
class Canvas;
class GraphicRaycaster;
} // namespace eng

namespace Halvio {

class DialogBackground;

class DialogMgr : public SceneSingleton<DialogMgr> {
  public:
    static constexpr const char* kTemplateFolder = "resources/Dialogs";
    static constexpr float kBackgroundFadeSeconds = 0.35f;

    // [SECTION] Scene
    eng::Ref<eng::Canvas> currentCanvas;
    eng::Ref<eng::GraphicRaycaster> currentGraphicRaycaster;
    eng::Ref<DialogBackground> dialogBackground;
    bool AreThereActiveDialogs = false;
    // Raised each time a dialog is shown.
    static GameEvent<>& OnDialogOpened();

    // [SECTION] Making dialogs
    template <class T> static T* Show() {
        T* d = CreateAndWait<T>();
        if (d) d->Show();
        return d;
    }
    template <class T> static T* CreateAndWait() {
        DialogMgr* mgr = Instance();
        if (!mgr) {
            NoManager(typeid(T));
            return nullptr;
        }
        T* d = mgr->template _Create<T>();
        if (d) d->OnCreate();
        return d;
    }
    template <class T> eng::TemplatePtr GetTemplate() const {
        for (const eng::TemplatePtr& t : dialogTemplates_)
            if (t->template RootCarries<T>()) return t;
        return nullptr;
    }
    const std::vector<eng::TemplatePtr>& DialogTemplates() const { return dialogTemplates_; }

    // [SECTION] Queue
    void DialogShowRequested(BaseDialog& dialog);
    void OnDialogClosed(BaseDialog& dialog);
    void OnDialogBackgroundClicked();
    BaseDialog* CurrentDialog() const { return currentDialog_.Get(); }
    int QueuedCount() const { return static_cast<int>(dialogQueue_.size()); }
    // Drops the waiting dialogs, closing each at once; the one on screen stays.
    void ClearQueue();

    // [SECTION] Background
    void HideDialogBackground();

  protected:
    void Awake() override;

  private:
    template <class T> T* _Create() {
        eng::TemplatePtr t = GetTemplate<T>();
        if (!t) {
            MissingTemplate(typeid(T));
            return nullptr;
        }
        eng::Object& copy = t->Instantiate(GetObject().GetWorld());
        return Prepare(copy) ? copy.GetComponent<T>() : nullptr;
    }
    bool Prepare(eng::Object& copy);
    void ShowDialog(BaseDialog& dialog);
    void MissingTemplate(const std::type_info& type) const;
    static void NoManager(const std::type_info& type);
    static std::string TypeName(const std::type_info& type);

    std::deque<eng::Ref<BaseDialog>> dialogQueue_;
    eng::Ref<BaseDialog> currentDialog_;
    std::vector<eng::TemplatePtr> dialogTemplates_;
};

} // namespace Halvio
