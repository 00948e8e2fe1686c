// The developer overlay: Dear ImGui on the game's window, with a developer panel (sections the
// game adds) and an on-screen log console reading the context's Log. Off by default; Toggle(),
// SetVisible() or the toggle key shows it.
//
// It is its own library (eng_ui_overlay), so headless builds never link ImGui. ImGui is fed from
// Input (mouse and first finger, in game pixels) and its draw lists go through the renderer's
// overlay pass as 2D quads after the UI, so it needs no SDL or GL code of its own and shows in
// offscreen captures too. Anti-aliased edges are off: the quads carry one colour each.
//
// Add it after Input: ctx.Add<DevOverlay>(ctx). One ImGui context per overlay.
#pragma once

#include "engine/core/Context.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/SpriteBatch.h"

#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;

namespace eng {

class DevOverlay : public Subsystem {
  public:
    explicit DevOverlay(Context& ctx);
    ~DevOverlay() override;
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // [SECTION] Showing
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }
    Key toggleKey = Key::F1;
    bool showPanel = true;
    bool showConsole = true;
    // ImGui has the pointer (it is over one of its windows): game input should leave it alone.
    bool WantsPointer() const { return visible_ && wantsPointer_; }

    // [SECTION] Content
    // A collapsible section of the developer panel; `draw` makes ImGui calls.
    void AddPanel(std::string title, std::function<void()> draw);

    // [SECTION] Frame
    // One ImGui frame into `batch` when visible (the renderer's overlay pass calls it; tests
    // call it with their own batch). Returns the number of quads added.
    int BuildFrame(SpriteBatch& batch, float deltaSeconds);
    static constexpr int kOverlayOrder = 1000;
    void PollInput() override;
    void Render() override { HookRenderer(); }

  private:
    void HookRenderer();
    void DrawWindows();

    Context& ctx_;
    ImGuiContext* imgui_ = nullptr;
    TexturePtr fontTexture_;
    struct Panel {
        std::string title;
        std::function<void()> draw;
    };
    std::vector<Panel> panels_;
    int overlayPass_ = 0;
    bool rendererOutlivesUs_ = false;
    bool visible_ = false;
    bool wantsPointer_ = false;
    size_t lastLogCount_ = 0;
};

} // namespace eng
