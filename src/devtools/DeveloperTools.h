// The developer panel: test buttons over the game, the playtime, the A/B cohort chooser and the
// on-screen log console. It lives in the first scene and survives every scene load; outside
// developer mode the first scene destroys it before it ever wakes.
//
// The buttons are made from the table of Dev_ operations (Operations()), in its order: adding a
// row adds a button, labelled with the name without "Dev_" and with a line break for each "_".
//
// Sections: [Developer mode] [Operations] [Panel] [Cohort chooser]
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateRef.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace eng {
class Image;
class RectTransform;
class Text;
} // namespace eng

namespace Halvio {

class DeveloperTools : public eng::Component {
  public:
    // [SECTION] Developer mode: the game-wide flag, decided by the first scene, kept per engine
    // context (a fresh context starts with it off).
    static bool DebugMode();
    static void SetDebugMode(bool on);
    // How Dev_Console shows the on-screen log console; the app sets it where there is a window.
    static void SetConsole(std::function<void()> show);
    // Keeps the log's output on outside developer mode: runs driven by a tool that reads the log
    // (the bot, --verbose) set it before start-up.
    static bool LogOutputKept();
    static void SetLogOutputKept(bool keep);

    // [SECTION] Operations, in the order of the panel's buttons.
    void Dev_Console();
    void Dev_No_Ads();
    void Dev_Show_RV();
    void Dev_Show_Int();
    void Dev_Integration_Check();
    void Dev_Adapters_Debug();
    void Dev_Add_Cash();
    void Dev_Time_Scale();
    void Dev_Delete_Saved_Data();

    struct Operation {
        const char* name;
        void (DeveloperTools::*run)();
    };
    static std::span<const Operation> Operations();
    // "Dev_Show_RV" -> "Show\nRV".
    static std::string ButtonLabel(std::string_view operationName);

    // [SECTION] Panel (all assigned in the scene)
    eng::Ref<eng::Object> buttonsWrapper;
    eng::Ref<eng::RectTransform> buttonsParent;
    eng::TemplateRef buttonTemplate; // has a HalvioDeveloperButton
    eng::Ref<eng::Text> totalPlaytimeText;
    // Generated buttons are laid out in rows of this many, each cell this size (reference pixels).
    int buttonsPerRow = 3;
    eng::Vec2 buttonCell{230.0f, 150.0f};

    void ToggleButtonsWrapper();
    // The generated button objects, in table order.
    const std::vector<eng::Ref<eng::Object>>& Buttons() const { return buttons_; }

    // [SECTION] Cohort chooser
    eng::Ref<eng::Object> ABPanel;
    eng::Ref<eng::Object> ABPanelAlreadyInitializedText;
    std::vector<eng::Ref<eng::Object>> ABButtons;
    std::vector<eng::Ref<eng::Image>> ABButtonsBGs;
    std::vector<eng::Ref<eng::Text>> ABButtonsTexts;
    eng::Ref<eng::Text> ABPanelCurrentCohort;

    void ShowABPanel();
    void HideABPanel();
    void OnABSelected(int index);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void BuildButtons();
    void RefreshCohortText();
    eng::Routine DeleteAtEndOfFrame();

    std::vector<eng::Ref<eng::Object>> buttons_;
    int shownPlaytime_ = -1;
};

} // namespace Halvio
