// The UI's piece of the frame: the live canvases in draw order, the per-frame layout pass, the
// draw list handed to the renderer, raycasts for the event system, and the shared UI resources
// (stock sprites, default font). One per context; canvases add it on first use.
//
// Frame: Refresh() runs at the start of event handling (EventSystem) and again in Render, so
// both see the layout of that moment. Draw order: canvases by sortOrder, then the hierarchy
// depth-first, children after their parent, siblings in order.
#pragma once

#include "engine/core/Context.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <vector>

namespace eng {

class Canvas;
class Graphic;

struct UiRaycastHit {
    Graphic* graphic = nullptr; // valid within the frame
    Canvas* canvas = nullptr;
    Vec2 localPoint{}; // in the graphic's local UI units
};

class UiSystem : public Subsystem {
  public:
    explicit UiSystem(Context& ctx);
    ~UiSystem() override;
    // The context's UI system, added on first use.
    static UiSystem& Of(Context& ctx);

    // [SECTION] Canvases (Canvas registers itself while enabled)
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    uint64_t NextCanvasSerial() { return ++serial_; }
    // Root canvases in draw order, as of the last Refresh.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

    // [SECTION] Layout and drawing
    // Sorts the canvases, lays every tree out and lists the graphics in draw order.
    void Refresh();
    // Refresh, then every graphic's quads in screen pixels, appended to `batch` in draw order.
    // The renderer's overlay pass calls it (hooked as soon as the context has a Renderer);
    // headless tests call it with a batch of their own.
    void BuildDrawList(SpriteBatch& batch);
    // The overlay pass's order among the renderer's 2D passes.
    static constexpr int kOverlayOrder = 100;

    void PollInput() override { HookRenderer(); }
    // Lays everything out once more after the frame's updates, renderer or not, so Transforms
    // read after a frame are where the rects are.
    void Render() override;

    // [SECTION] Raycasts (as of the last Refresh)
    // Hits under a screen point, topmost first: raycast targets on canvases with an enabled
    // GraphicRaycaster, not under a group that stops blocking raycasts, inside their masks.
    int Raycast(Vec2 screenPoint, std::vector<UiRaycastHit>& out) const;
    // The topmost hit, or a hit with null graphic.
    UiRaycastHit RaycastTop(Vec2 screenPoint) const;

    // [SECTION] Shared resources
    UiSprites& Sprites() { return sprites_; }
    // The bundled font (fonts/Comfortaa-Bold.ttf below the asset root's files, see Assets::Root);
    // null, and one log error, without an Assets service or the file.
    FontPtr DefaultFont();
    void SetDefaultFont(FontPtr font) {
        defaultFont_ = std::move(font);
        fontTried_ = true;
    }

  private:
    struct Item {
        Graphic* graphic;
        Canvas* canvas;
        float alpha;
        int clip; // index into clips_, -1 for none
        bool raycastable;
    };
    void Collect(Transform& t, Canvas& canvas, float alpha, bool blocks, bool raycastable, int clip);
    void HookRenderer();

    Context& ctx_;
    std::vector<Canvas*> registered_;
    std::vector<Canvas*> canvases_;
    std::vector<Item> items_;
    std::vector<UiRect> clips_;
    SpriteBatch scratch_;
    UiMeshBuilder builder_{scratch_};
    int overlayPass_ = 0;
    // Subsystems die in reverse order of adding: only a renderer added before this system is
    // still there to unhook from when it goes.
    bool rendererOutlivesUs_ = false;
    UiSprites sprites_;
    FontPtr defaultFont_;
    bool fontTried_ = false;
    uint64_t serial_ = 0;
    int64_t laidOutFrame_ = -1;
};

} // namespace eng
