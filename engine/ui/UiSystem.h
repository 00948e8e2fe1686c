// The UI's piece of the frame: the live canvases in draw order, the per-frame layout pass, the
// draw list handed to the renderer, raycasts for the event system, and the shared UI resources
// (stock sprites, default font). One per context; canvases add it on first use.
//
// Frame: the layout pass (Refresh) runs once, when the frame is drawn, and lays out only the
// rects whose fields, parent rect or Transform changed since their last layout (LayoutCount
// stays put over a frame where nothing did). Event handling at the start of the next frame hits
// the rects that were drawn (what the player touched), in the current draw order; only when
// graphics, groups, masks or canvases came or went since then does it run the pass first.
// Draw order: canvases by sortOrder, then the hierarchy depth-first, children after their
// parent, siblings in order.
//
// UI components register what they are with the system while they live (rect transforms) or are
// enabled (canvases, raycasters, graphics, groups, masks), so the per-frame walks find each
// object's parts with one lookup instead of asking its components for their types.
#pragma once

#include "engine/core/Context.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class RectMask2D;
class RectTransform;

// The UI parts of one object, in component order.
struct UiParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr; // an enabled Canvas
    bool mask = false;        // an enabled RectMask2D
    bool raycaster = false;   // an enabled GraphicRaycaster
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
};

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

    // [SECTION] Canvases (Canvas registers itself while enabled, and is then its object's part)
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    uint64_t NextCanvasSerial() { return ++serial_; }
    // Root canvases in draw order, as of the last Refresh.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

    // [SECTION] Layout and drawing
    // Sorts the canvases, lays every tree out and lists the graphics in draw order.
    void Refresh();
    // Refresh when parts came or went since the last one; otherwise only the hit list is
    // collected again over the rects as last laid out (event handling uses this).
    void RefreshIfStructureChanged();
    // How many times Refresh (a layout pass) has run; tests and benchmarks count passes with it.
    int64_t RefreshCount() const { return refreshes_; }
    // How many rects have been laid out, over all passes and queries: a pass over a tree where
    // nothing changed adds none (each rect compares what it was laid out from and stops there).
    int64_t LayoutCount() const { return layouts_; }
    void CountLayout() { ++layouts_; }
    // Refresh, then every graphic's quads in screen pixels, appended to `batch` in draw order.
    // The renderer's overlay pass calls it (hooked as soon as the context has a Renderer);
    // headless tests call it with a batch of their own.
    // Graphics that do not overlap on screen may be moved past each other so that the ones
    // sharing a texture draw together (fewer draws, the same picture): of two that overlap, the
    // one earlier in draw order always stays below.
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

    // [SECTION] Parts by object, kept by the UI components themselves.
    // Null when the object has no registered part.
    const UiParts* PartsOf(const Object& o) const {
        auto it = parts_.find(&o);
        return it == parts_.end() ? nullptr : &it->second;
    }
    // Rect transforms register while they live: even the ones not drawn are laid out.
    void AddPart(RectTransform& rect);
    void RemovePart(RectTransform& rect);
    // Graphics, groups and masks register while they are enabled and active.
    void AddPart(Graphic& graphic);
    void RemovePart(Graphic& graphic);
    void AddPart(CanvasGroup& group);
    void RemovePart(CanvasGroup& group);
    void AddPart(RectMask2D& mask);
    void RemovePart(RectMask2D& mask);
    void AddPart(GraphicRaycaster& raycaster);
    void RemovePart(GraphicRaycaster& raycaster);
    // The enabled canvas on the object, or null.
    Canvas* CanvasOn(const Object& o) const {
        const UiParts* p = PartsOf(o);
        return p ? p->canvas : nullptr;
    }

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
    // One graphic's quads in the scratch batch, for the batching order.
    struct Run {
        uint32_t first, count;
        UiRect box;             // screen box around the quads
        const SpriteDraw* draw; // the one texture run holding them, or null for several
        int depth;              // 1 + the depth of the highest overlapping run it cannot join
        int texture;            // first appearance of its texture, to group equal ones
    };
    void OrderForBatching();
    void Collect(Transform& t, Canvas& canvas, float alpha, bool blocks, bool raycastable, int clip);
    void HookRenderer();
    void ForgetIfEmpty(const Object& o);
    void CollectAll(bool layout);
    template <class T> static void InsertInComponentOrder(std::vector<T*>& list, T& part);

    Context& ctx_;
    std::vector<Canvas*> registered_;
    std::vector<Canvas*> canvases_;
    std::vector<Item> items_;
    std::vector<UiRect> clips_;
    SpriteBatch scratch_;
    UiMeshBuilder builder_{scratch_};
    std::vector<Run> runs_;
    std::vector<uint32_t> runOrder_;
    std::vector<const SpriteDraw*> quadDraw_;
    std::vector<const Texture*> textures_;
    int overlayPass_ = 0;
    // Subsystems die in reverse order of adding: only a renderer added before this system is
    // still there to unhook from when it goes.
    bool rendererOutlivesUs_ = false;
    UiSprites sprites_;
    FontPtr defaultFont_;
    bool fontTried_ = false;
    uint64_t serial_ = 0;
    int64_t laidOutFrame_ = -1;
    int64_t refreshes_ = 0;
    int64_t layouts_ = 0;
    bool structureChanged_ = true;
    std::unordered_map<const Object*, UiParts> parts_;
};

} // namespace eng
