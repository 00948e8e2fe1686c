/*
 * Holds the start of a level behind one flag, armed_. Each game-loaded event clears the flag, and
 * only a level with no reported problems sets it again. Update then polls for a press, which
 * clears the flag and starts the level through GMgr. The cursor image is a separate job, done from
 * Start and skipped when the plate already has one.
 */
#include "src/runner/RunnerStartArea.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "sdk/Services.h"
#include "src/game/GMgr.h"
#include "src/persistence/Storage.h"
#include "src/runner/Controls.h"
#include "src/runner/LevelCheck.h"
#include "src/runner/PlayerController.h"
#include "src/runner/RunnerGame.h"
#include "src/screens/UIMgr.h"

#include <string>

namespace Halvio {

namespace {

// Serves the refusal message only. The debug flag wins over the index, and an index outside Levels
// yields "(unknown)" instead of reading past the end: with 3 levels, index 3 does so.
std::string CurrentTemplatePath(const GMgr& g) {
    if (g.DEBUG_ALWAYS_CANNON_PHASE) return g.testLevelTemplate.Path();
    if (g.levelIndex >= 0 && g.levelIndex < static_cast<int>(g.Levels.size()))
        return g.Levels[static_cast<size_t>(g.levelIndex)].Path();
    return "(unknown)";
}

} // namespace

void RunnerStartArea::Awake() {
    GMgr::OnGameLoaded().Add(*this, [this] { OnGameLoaded(); });
}

void RunnerStartArea::Start() {
    EnsureCursor();
}

void RunnerStartArea::OnGameLoaded() {
    // Both are reset before the early return, so a load without a manager or level keeps neither
    // an armed gate nor the previous level's refusal.
    armed_ = false;
    refusal_.clear();
    GMgr* g = GMgr::Instance();
    eng::Object* level = g ? g->CurrentLevel() : nullptr;
    if (!g || !level) return;
    auto problems = LevelCheck::Problems(*level, g->LeftBasket.Get(), g->RightBasket.Get());
    if (!problems.empty()) {
        refusal_ = LevelCheck::Message(CurrentTemplatePath(*g), problems);
        Ctx().GetLog().Error(refusal_);
        // Nothing of a refused level may run: its balls would be judged by baskets it lacks.
        level->SetActive(false);
        // Leaves armed_ false, so no press in Update can start the refused level.
        return;
    }
    armed_ = true;
}

void RunnerStartArea::Update() {
    if (!armed_) return;
    GMgr* g = GMgr::Instance();
    Controls* c = Controls::Instance();
    // A press in any of these states is ignored without disarming, so a later press can still
    // start the level.
    if (!g || !c || g->IsLoading() || g->Fail || g->Finished || RunnerGame::DialogsOpen()) return;
    // The HUD's start menu starts the level where there is one.
    const UIMgr* ui = UIMgr::Instance();
    if (ui && ui->menuPanel) return;
    if (c->TouchDown) OnDragToMoveClick();
}

void RunnerStartArea::OnDragToMoveClick() {
    // Disarmed first, so the next Update returns at once instead of starting the level again.
    armed_ = false;
    StartLevel(Ctx());
}

void RunnerStartArea::StartLevel(eng::Context& ctx) {
    // Without the services only the event is skipped; the level still starts.
    if (sdk::Services* services = ctx.Find<sdk::Services>())
        services->Analytics().NewProgressionEvent(sdk::ProgressionStatus::Start, "world1", "stage1",
                                                  std::to_string(Storage::LevelTotal.Value()));
    if (GMgr* g = GMgr::Instance()) g->OnStart();
}

void RunnerStartArea::EnsureCursor() {
    GMgr* g = GMgr::Instance();
    PlayerController* p = g ? g->Player.Get() : nullptr;
    if (!p || p->CursorImage) return;
    eng::UiSystem* ui = Ctx().Find<eng::UiSystem>();
    const eng::Screen* screen = Ctx().Find<eng::Screen>();
    if (!ui || !screen) return;
    // The cursor is placed in screen pixels from the lower-left corner, so its canvas is laid
    // out at the screen's own resolution (scale factor 1).
    eng::World& world = GetObject().GetWorld();
    eng::Object& canvasObject = world.CreateObject("RunnerCursorCanvas", &GetTransform());
    canvasObject.AddComponent<eng::RectTransform>();
    auto& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.referenceResolution = {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    canvas.sortOrder = 10;
    eng::Object& cursor = world.CreateObject("Cursor", &canvasObject.GetTransform());
    auto& rect = cursor.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.sizeDelta = {56, 56};
    rect.anchoredPosition = p->cursorPos;
    auto& image = cursor.AddComponent<eng::Image>();
    image.sprite = ui->Sprites().Circle();
    image.color = eng::Color{1, 1, 1, 0.55f};
    // The image follows the pointer, so as a raycast target it could take presses meant for the UI
    // beneath it.
    image.raycastTarget = false;
    p->CursorImage = eng::Ref<eng::RectTransform>(&rect);
}

} // namespace Halvio
