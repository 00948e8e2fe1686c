/*
 * Runs the developer panel from a table that pairs operation names with member functions: Awake
 * makes a button for each row, and a click calls that row's function on the panel. The mode flags
 * and the console hook live in a subsystem of the current engine context, so the static setters
 * work before a panel exists. Update refreshes the playtime text, and the cohort chooser shows the
 * stored cohort and hands a choice to HalvioAB.
 */
#include "src/devtools/DeveloperTools.h"

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/Services.h"
#include "src/devtools/HalvioDeveloperButton.h"
#include "src/devtools/Logs.h"
#include "src/game/GMgr.h"
#include "src/monetisation/AdManager.h"
#include "src/monetisation/HalvioAB.h"
#include "src/monetisation/HalvioGA.h"
#include "src/persistence/Storage.h"

#include <cmath>

namespace Halvio {
namespace {

struct DebugModeFlag : eng::Subsystem {
    bool on = false;
    bool keepLogOutput = false;
    std::function<void()> showConsole;
};

// With create false, null means that there is no context or that no setter has run in it yet, and
// the getters read both as off. With create true, null can only mean that there is no context, and
// the setters then do nothing.
DebugModeFlag* Flag(bool create) {
    eng::Context* ctx = eng::Context::CurrentOrNull();
    if (!ctx) return nullptr;
    DebugModeFlag* flag = ctx->Find<DebugModeFlag>();
    if (!flag && create) flag = &ctx->Add<DebugModeFlag>();
    return flag;
}

// BuildButtons uses each name twice, whole as the object's name and through ButtonLabel as the
// caption, so renaming a row changes both.
constexpr DeveloperTools::Operation kOperations[] = {
    {"Dev_Console", &DeveloperTools::Dev_Console},
    {"Dev_No_Ads", &DeveloperTools::Dev_No_Ads},
    {"Dev_Show_RV", &DeveloperTools::Dev_Show_RV},
    {"Dev_Show_Int", &DeveloperTools::Dev_Show_Int},
    {"Dev_Integration_Check", &DeveloperTools::Dev_Integration_Check},
    {"Dev_Adapters_Debug", &DeveloperTools::Dev_Adapters_Debug},
    {"Dev_Add_Cash", &DeveloperTools::Dev_Add_Cash},
    {"Dev_Time_Scale", &DeveloperTools::Dev_Time_Scale},
    {"Dev_Delete_Saved_Data", &DeveloperTools::Dev_Delete_Saved_Data},
};

} // namespace

// [SECTION] Developer mode

bool DeveloperTools::DebugMode() {
    const DebugModeFlag* flag = Flag(false);
    return flag && flag->on;
}

void DeveloperTools::SetDebugMode(bool on) {
    if (DebugModeFlag* flag = Flag(true)) flag->on = on;
}

bool DeveloperTools::LogOutputKept() {
    const DebugModeFlag* flag = Flag(false);
    return flag && flag->keepLogOutput;
}

void DeveloperTools::SetLogOutputKept(bool keep) {
    if (DebugModeFlag* flag = Flag(true)) flag->keepLogOutput = keep;
}

void DeveloperTools::SetConsole(std::function<void()> show) {
    if (DebugModeFlag* flag = Flag(true)) flag->showConsole = std::move(show);
}

// [SECTION] Operations

std::span<const DeveloperTools::Operation> DeveloperTools::Operations() {
    return kOperations;
}

// The view is a by-value parameter, so cutting the prefix does not affect the caller, and only the
// copy in label is edited. "Dev_Delete_Saved_Data" becomes "Delete\nSaved\nData"; a name without
// the prefix just gets its underscores replaced.
std::string DeveloperTools::ButtonLabel(std::string_view operationName) {
    constexpr std::string_view kPrefix = "Dev_";
    if (operationName.starts_with(kPrefix)) operationName.remove_prefix(kPrefix.size());
    std::string label(operationName);
    for (char& c : label)
        if (c == '_') c = '\n';
    return label;
}

void DeveloperTools::Dev_Console() {
    const DebugModeFlag* flag = Flag(false);
    // The hook stays empty until SetConsole is called, and calling an empty std::function would
    // throw.
    if (!flag || !flag->showConsole) {
        Logs::I("The log console needs a window");
        return;
    }
    flag->showConsole();
}

void DeveloperTools::Dev_No_Ads() {
    Storage::AdsRemoved.SetValue(true);
    Logs::I("No ads activated");
}

void DeveloperTools::Dev_Show_RV() {
    AdManager::ShowRV(RewardedAdType::OFFLINE_EARNINGS, [] {});
}

void DeveloperTools::Dev_Show_Int() {
    AdManager::ShowInterstitial();
}

void DeveloperTools::Dev_Integration_Check() {
    sdk::Services::Current().AdMediation().ValidateIntegration();
}

void DeveloperTools::Dev_Adapters_Debug() {
    sdk::Services::Current().AdMediation().SetAdaptersDebug(true);
}

// Coins of the level in play, not the bank: they are paid in at the level's end like any others.
void DeveloperTools::Dev_Add_Cash() {
    if (GMgr* manager = GMgr::Instance()) manager->CollectedCoins += 1000;
}

void DeveloperTools::Dev_Time_Scale() {
    eng::Time& time = Ctx().GetTime();
    // Toggles between normal speed and five times that. The tolerance avoids an exact float
    // comparison: 1.005 counts as normal and goes to 5, while 5 or 0.5 goes back to 1.
    time.SetTimeScale(std::fabs(time.TimeScale() - 1.0f) < 0.01f ? 5.0f : 1.0f);
}

void DeveloperTools::Dev_Delete_Saved_Data() {
    Logs::I("Deleting every saved value and quitting");
    Ctx().RequestQuit();
    // The rest of this frame may still save (the playtime, a counter): wipe after its last write.
    StartRoutine(DeleteAtEndOfFrame());
}

eng::Routine DeveloperTools::DeleteAtEndOfFrame() {
    co_await eng::EndOfFrame{};
    // The store is looked up after the wait; in a context without one, nothing is deleted and the
    // quit still goes ahead.
    if (eng::StoreService* store = Ctx().Find<eng::StoreService>()) store->Get().DeleteAll();
}

// [SECTION] Panel

void DeveloperTools::Awake() {
    GetObject().KeepAliveAcrossScenes();
    // With analytics already running the text is left as it is here; ShowABPanel refreshes it each
    // time the chooser opens.
    if (!HalvioGA::Initialized()) RefreshCohortText();
    BuildButtons();
}

// Anchors and pivot both sit at the parent's top left corner, so columns grow to the right and
// rows go down as negative y. With 3 buttons per row and cells of 230 by 150, index 4 is column 1
// of row 1 and lands at (230, -150).
void DeveloperTools::BuildButtons() {
    eng::RectTransform* parent = buttonsParent.Get();
    if (!parent || !buttonTemplate) return;
    eng::World& world = GetObject().GetWorld();
    // The row length is a public field, and zero would divide by zero below, so anything under 1
    // counts as 1.
    const int perRow = buttonsPerRow > 0 ? buttonsPerRow : 1;
    int index = 0;
    for (const Operation& op : Operations()) {
        eng::Object* copy = buttonTemplate.Instantiate(world, &parent->GetTransform());
        if (!copy) return;
        copy->SetName(op.name);
        if (auto* rect = copy->GetComponent<eng::RectTransform>()) {
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->pivot = {0.0f, 1.0f};
            rect->anchoredPosition = {static_cast<float>(index % perRow) * buttonCell.x,
                                      -static_cast<float>(index / perRow) * buttonCell.y};
        }
        if (auto* dev = copy->GetComponent<HalvioDeveloperButton>()) {
            if (eng::Text* label = dev->text.Get()) label->SetText(ButtonLabel(op.name));
            if (eng::Button* button = dev->button.Get()) {
                eng::Ref<DeveloperTools> self(this);
                auto run = op.run;
                // The listener holds a Ref and tests it at each click, so a button that outlives
                // the panel component runs nothing.
                button->AddListener([self, run] {
                    if (DeveloperTools* tools = self.Get()) (tools->*run)();
                });
            }
        }
        buttons_.emplace_back(copy);
        ++index;
    }
}

void DeveloperTools::Update() {
    eng::Text* text = totalPlaytimeText.Get();
    GMgr* manager = GMgr::Instance();
    if (!text || !manager) return;
    // The cast drops the fraction, so the text is rebuilt only when the whole second changes: 12.3
    // and 12.9 both show 12. shownPlaytime_ starts at -1 so that a playtime of 0 is drawn too.
    const int seconds = static_cast<int>(manager->TotalPlaytimeCached);
    if (seconds == shownPlaytime_) return;
    shownPlaytime_ = seconds;
    text->SetText("Playtime:\n" + std::to_string(seconds) + " s");
}

void DeveloperTools::ToggleButtonsWrapper() {
    eng::Object* wrapper = buttonsWrapper.Get();
    if (!wrapper) return;
    const bool show = !wrapper->ActiveSelf();
    wrapper->SetActive(show);
    // Straight to the mediation, whatever AdsRemoved says: the banner must not cover the panel,
    // and closing the panel shows what the banner would look like.
    sdk::AdMediation& mediation = sdk::Services::Current().AdMediation();
    if (show)
        mediation.HideBanner();
    else
        mediation.DisplayBanner();
}

// [SECTION] Cohort chooser

void DeveloperTools::RefreshCohortText() {
    eng::Text* text = ABPanelCurrentCohort.Get();
    if (!text) return;
    const std::string cohort = Storage::AB_GA_CohortName.Value();
    // The stored name "Default" is shown as no choice made; any other value is printed as it
    // stands.
    text->SetText(cohort == "Default" ? std::string("AB Cohort:\nNOT SET YET") : "AB Cohort:\n" + cohort);
}

void DeveloperTools::ShowABPanel() {
    if (eng::Object* panel = ABPanel.Get()) panel->SetActive(true);
    const bool started = HalvioGA::Initialized();
    if (eng::Object* note = ABPanelAlreadyInitializedText.Get()) note->SetActive(started);
    RefreshCohortText();
    // The cohort is part of the analytics label: once analytics run it is fixed for this run.
    if (started) {
        for (const auto& button : ABButtons)
            if (eng::Object* b = button.Get()) b->SetActive(false);
        return;
    }
    const std::vector<std::string>& cohorts = HalvioAB::AVAILABLE_AB_TESTS;
    const std::string stored = Storage::AB_GA_CohortName.Value();
    // The button, label and background lists are matched by index but may differ in length, so
    // each is checked on its own. With 5 buttons and 3 cohorts, buttons 3 and 4 are hidden; a
    // cohort past the last button cannot be picked here.
    for (size_t k = 0; k < ABButtons.size(); ++k) {
        eng::Object* button = ABButtons[k].Get();
        if (!button) continue;
        const bool offered = k < cohorts.size();
        button->SetActive(offered);
        if (!offered) continue;
        if (k < ABButtonsTexts.size())
            if (eng::Text* label = ABButtonsTexts[k].Get()) label->SetText(cohorts[k]);
        if (k < ABButtonsBGs.size())
            if (eng::Image* bg = ABButtonsBGs[k].Get())
                bg->color = cohorts[k] == stored ? eng::Color{0.0f, 1.0f, 0.0f, 1.0f}
                                                 : eng::Color{0.5f, 0.5f, 0.5f, 1.0f};
    }
}

void DeveloperTools::HideABPanel() {
    if (eng::Object* panel = ABPanel.Get()) panel->SetActive(false);
}

// The cohort text is not refreshed here; it catches up the next time ShowABPanel runs.
void DeveloperTools::OnABSelected(int index) {
    HalvioAB::OverrideAB(index);
    HideABPanel();
}

} // namespace Halvio
