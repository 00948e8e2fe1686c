/*
 * Keeps track of enabled UI parts per object and turns them into a flat list of graphics in draw
 * order, which serves both drawing and raycasts. Components report themselves through AddCanvas
 * and AddPart and must be removed before they die, since raw pointers are kept. CollectAll sorts
 * the root canvases and walks their trees into items_ and clips_; BuildDrawList then has each
 * graphic write its quads to a scratch batch, reorders them to save draws and copies them to the
 * renderer's batch. Raycasts read the list backwards and never refresh it themselves.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <system_error>

namespace eng {

UiSystem::UiSystem(Context& ctx) : ctx_(ctx) {
    // A renderer already in the context is taken to outlive this system, so the destructor may
    // call it. One that turns up later is hooked by Render, but the destructor leaves it alone
    // because it may be gone by then.
    if (ctx.Find<Renderer>()) {
        rendererOutlivesUs_ = true;
        HookRenderer();
    }
}

UiSystem::~UiSystem() {
    // The pass holds a lambda that captured this, so a renderer that lives on must drop it before
    // this object goes.
    if (overlayPass_ && rendererOutlivesUs_)
        if (auto* r = ctx_.Find<Renderer>()) r->RemoveOverlayPass(overlayPass_);
}

void UiSystem::HookRenderer() {
    // A non-zero handle means the pass is in place; without this check the per-frame call from
    // Render would add the UI again and again.
    if (overlayPass_) return;
    if (auto* r = ctx_.Find<Renderer>())
        overlayPass_ = r->AddOverlayPass([this](SpriteBatch& batch) { BuildDrawList(batch); }, kOverlayOrder);
}

UiSystem& UiSystem::Of(Context& ctx) {
    // Created on first request, so components can call this without caring who set the UI up.
    if (auto* ui = ctx.Find<UiSystem>()) return *ui;
    return ctx.Add<UiSystem>(ctx);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(registered_.begin(), registered_.end(), &canvas) == registered_.end())
        registered_.push_back(&canvas);
    // Indexing creates the object's entry if it has none; the other AddPart functions rely on the
    // same thing.
    parts_[&canvas.GetObject()].canvas = &canvas;
    structureChanged_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    registered_.erase(std::remove(registered_.begin(), registered_.end(), &canvas), registered_.end());
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
    // Items hold canvas pointers, so the whole list goes at once. Raycasts find nothing until the
    // next collection, rather than reaching a removed canvas.
    items_.clear();
    structureChanged_ = true;
    auto it = parts_.find(&canvas.GetObject());
    // The entry may belong to another canvas on the same object, which must then stay.
    if (it == parts_.end() || it->second.canvas != &canvas) return;
    // A second enabled canvas on the object (unusual) takes over.
    it->second.canvas = nullptr;
    for (Canvas* c : registered_)
        if (&c->GetObject() == &canvas.GetObject()) it->second.canvas = c;
    ForgetIfEmpty(canvas.GetObject());
}

// [SECTION] Parts

template <class T> void UiSystem::InsertInComponentOrder(std::vector<T*>& list, T& part) {
    // Adding a part twice is harmless: a second entry would draw a graphic twice or multiply a
    // group's alpha twice.
    if (std::find(list.begin(), list.end(), &part) != list.end()) return;
    list.push_back(&part);
    if (list.size() == 1) return;
    // Rare (two graphics on one object): keep the order the components have on the object.
    const auto& comps = part.GetObject().Components();
    auto rank = [&comps](const T* p) {
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == p) return i;
        // A part missing from the component list ranks after all the others.
        return comps.size();
    };
    std::stable_sort(list.begin(), list.end(), [&](const T* a, const T* b) { return rank(a) < rank(b); });
}

void UiSystem::ForgetIfEmpty(const Object& o) {
    auto it = parts_.find(&o);
    if (it == parts_.end()) return;
    const UiParts& p = it->second;
    // The map is keyed by object address, so an entry must not stay behind once its last part is
    // gone: a later object at the same address would inherit it.
    if (!p.rect && !p.canvas && !p.mask && !p.raycaster && p.groups.empty() && p.graphics.empty())
        parts_.erase(it);
}

void UiSystem::AddPart(RectTransform& rect) {
    parts_[&rect.GetObject()].rect = &rect;
}

void UiSystem::RemovePart(RectTransform& rect) {
    auto it = parts_.find(&rect.GetObject());
    // Clears the slot only if it still points at this rect; another one may have taken it over in
    // the meantime.
    if (it == parts_.end() || it->second.rect != &rect) return;
    it->second.rect = nullptr;
    ForgetIfEmpty(rect.GetObject());
}

void UiSystem::AddPart(Graphic& graphic) {
    InsertInComponentOrder(parts_[&graphic.GetObject()].graphics, graphic);
    structureChanged_ = true;
}

void UiSystem::RemovePart(Graphic& graphic) {
    // Set ahead of the early return below, so the next query lays out again even if the object has
    // no entry.
    structureChanged_ = true;
    // Raycasts between now and the next layout must not reach it.
    items_.erase(
        std::remove_if(items_.begin(), items_.end(), [&](const Item& i) { return i.graphic == &graphic; }),
        items_.end());
    auto it = parts_.find(&graphic.GetObject());
    if (it == parts_.end()) return;
    auto& list = it->second.graphics;
    list.erase(std::remove(list.begin(), list.end(), &graphic), list.end());
    ForgetIfEmpty(graphic.GetObject());
}

void UiSystem::AddPart(CanvasGroup& group) {
    InsertInComponentOrder(parts_[&group.GetObject()].groups, group);
    structureChanged_ = true;
}

void UiSystem::RemovePart(CanvasGroup& group) {
    structureChanged_ = true;
    auto it = parts_.find(&group.GetObject());
    if (it == parts_.end()) return;
    auto& list = it->second.groups;
    list.erase(std::remove(list.begin(), list.end(), &group), list.end());
    ForgetIfEmpty(group.GetObject());
}

void UiSystem::AddPart(RectMask2D& mask) {
    parts_[&mask.GetObject()].mask = true;
    structureChanged_ = true;
}

void UiSystem::RemovePart(RectMask2D& mask) {
    structureChanged_ = true;
    auto it = parts_.find(&mask.GetObject());
    if (it == parts_.end()) return;
    it->second.mask = false;
    ForgetIfEmpty(mask.GetObject());
}

void UiSystem::AddPart(GraphicRaycaster& raycaster) {
    parts_[&raycaster.GetObject()].raycaster = true;
    structureChanged_ = true;
}

void UiSystem::RemovePart(GraphicRaycaster& raycaster) {
    structureChanged_ = true;
    auto it = parts_.find(&raycaster.GetObject());
    if (it == parts_.end()) return;
    it->second.raycaster = false;
    ForgetIfEmpty(raycaster.GetObject());
}

// [SECTION] Layout and drawing

void UiSystem::RefreshIfStructureChanged() {
    // A count of zero means nothing has ever been laid out, so there are no rects to reuse yet.
    if (structureChanged_ || refreshes_ == 0) {
        Refresh();
        return;
    }
    // Rects stay as last laid out (as drawn); draw order and sort orders may have changed since
    // without anything coming or going, so the hit list is collected again: a walk, no layout.
    CollectAll(false);
}

void UiSystem::Refresh() {
    ++refreshes_;
    // Cleared before the walk, so a change reported while layout runs sets it again and is picked
    // up by the next query.
    structureChanged_ = false;
    CollectAll(true);
}

void UiSystem::CollectAll(bool layout) {
    canvases_.clear();
    // Nested canvases start no walk of their own: their graphics are collected while walking the
    // root above them, and carry that root as their canvas.
    for (Canvas* c : registered_)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) canvases_.push_back(c);
    // Insertion sort: stable, and no scratch buffer as std::stable_sort would allocate.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // Lower sortOrder comes first and so draws underneath; equal orders fall back to
        // EnableSerial, which keeps the result independent of the order in registered_.
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder
                                                : a->EnableSerial() < b->EnableSerial();
        };
        while (j > 0 && before(c, canvases_[j - 1])) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
    items_.clear();
    clips_.clear();
    for (Canvas* c : canvases_) {
        // Layout comes before the walk, because Collect reads the masks' screen rects.
        if (layout) c->Refresh();
        const UiParts* parts = PartsOf(c->GetObject());
        // The walk starts with full alpha, nothing blocked and no clip (-1). Whether anything here
        // can be touched is settled once, by a raycaster on the root canvas's own object.
        Collect(c->GetTransform(), *c, 1.0f, true, parts && parts->raycaster, -1);
    }
}

// Visits an object before its children and siblings in order, so children draw over their parent.
// The inherited state is passed by value: what a group or mask changes reaches its own subtree and
// not its siblings.
void UiSystem::Collect(Transform& t, Canvas& canvas, float alpha, bool blocks, bool raycastable, int clip) {
    Object& o = t.GetObject();
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    if (const UiParts* parts = PartsOf(o)) {
        for (const CanvasGroup* g : parts->groups) {
            // With groups of 0.5 inside 0.5 the inner graphics get 0.25; if the inner one ignores
            // its parents they get 0.5, and an outer block on raycasts no longer counts either.
            if (g->ignoreParentGroups) {
                alpha = g->alpha;
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
            }
        }
        // Done before the graphics are added, so a mask clips its own object's graphics as well as
        // its children. A nested mask is cut down to its parent's area and can never widen it.
        // Items store an index, because clips_ may move its storage as it grows.
        if (parts->mask && parts->rect) {
            UiRect r = parts->rect->ScreenRect();
            clips_.push_back(clip >= 0 ? Intersect(clips_[static_cast<size_t>(clip)], r) : r);
            clip = static_cast<int>(clips_.size()) - 1;
        }
        // Graphics of zero alpha are listed too: drawing skips them, while raycasts do not look at
        // alpha and can still hit them.
        for (Graphic* g : parts->graphics)
            items_.push_back({g, &canvas, alpha, clip, raycastable && blocks});
    }
    for (Transform* child : t.Children())
        Collect(*child, canvas, alpha, blocks, raycastable, clip);
}

void UiSystem::Render() {
    // Tried again on each call, which catches a renderer added after this system; once hooked it
    // returns at once.
    HookRenderer();
    // If BuildDrawList has already laid out this frame there is nothing to do; without a renderer,
    // this is where the frame's layout happens.
    if (laidOutFrame_ != ctx_.GetTime().FrameCount()) {
        Refresh();
        laidOutFrame_ = ctx_.GetTime().FrameCount();
    }
}

void UiSystem::BuildDrawList(SpriteBatch& batch) {
    Refresh();
    laidOutFrame_ = ctx_.GetTime().FrameCount();
    // Every graphic into the scratch batch first, in draw order, one run each.
    scratch_.Clear();
    builder_.SetBatch(scratch_);
    runs_.clear();
    for (const Item& it : items_) {
        if (it.alpha <= 0.0f) continue;
        const UiRect* clip = it.clip >= 0 ? &clips_[static_cast<size_t>(it.clip)] : nullptr;
        // An empty mask area would clip everything away, so the graphic is not even asked for its
        // geometry.
        if (clip && (clip->w <= 0.0f || clip->h <= 0.0f)) continue;
        // LocalToWorldMatrix serves as local-to-screen here, because RectTransform keeps the
        // Transform on the pivot in screen pixels.
        builder_.Begin(it.graphic->GetTransform().LocalToWorldMatrix(), clip);
        // Drops the previous graphic's texture, which the builder holds by pointer; a graphic that
        // sets none draws plain colour.
        builder_.SetTexture(nullptr);
        auto first = static_cast<uint32_t>(scratch_.QuadCount());
        it.graphic->Populate(builder_, it.alpha);
        auto count = static_cast<uint32_t>(scratch_.QuadCount()) - first;
        // Runs without quads are left out, so OrderForBatching can read a run's first quad without
        // checking.
        if (count > 0) runs_.push_back({first, count, {}, nullptr, 0, 0});
    }
    OrderForBatching();
    // Then into the caller's batch in that order; consecutive quads of one texture share a draw.
    const auto& v = scratch_.Vertices();
    for (uint32_t r : runOrder_) {
        const Run& run = runs_[r];
        for (uint32_t q = run.first; q < run.first + run.count; ++q) {
            // These pointers lead into the scratch batch's draws, so scratch_ must not change
            // between OrderForBatching and the end of this loop.
            const SpriteDraw& d = *quadDraw_[q];
            if (d.clipped)
                batch.SetClipRect(d.clip);
            else
                batch.ClearClipRect();
            const SpriteVertex* p = &v[static_cast<size_t>(q) * 4];
            const Vec2 corners[4] = {{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[3].x, p[3].y}};
            const Vec2 uvs[4] = {{p[0].u, p[0].v}, {p[1].u, p[1].v}, {p[2].u, p[2].v}, {p[3].u, p[3].v}};
            // Bytes to 0..1 and back give the same bytes.
            const Color c{p[0].r / 255.0f, p[0].g / 255.0f, p[0].b / 255.0f, p[0].a / 255.0f};
            batch.DrawQuad(d.texture, corners, uvs, c);
        }
    }
    // Leaves no clip behind for whatever is drawn into the batch next.
    batch.ClearClipRect();
}

void UiSystem::OrderForBatching() {
    runOrder_.clear();
    // Spreads the draws out to one pointer per quad, so a quad's texture and clip can be found by
    // its index.
    quadDraw_.assign(static_cast<size_t>(scratch_.QuadCount()), nullptr);
    for (const SpriteDraw& d : scratch_.Draws())
        for (uint32_t q = d.firstQuad; q < d.firstQuad + d.quadCount; ++q)
            quadDraw_[q] = &d;
    const auto& v = scratch_.Vertices();
    textures_.clear();
    for (Run& run : runs_) {
        const SpriteDraw* d = quadDraw_[run.first];
        float x0 = v[static_cast<size_t>(run.first) * 4].x, y0 = v[static_cast<size_t>(run.first) * 4].y;
        float x1 = x0, y1 = y0;
        for (uint32_t q = run.first; q < run.first + run.count; ++q) {
            // One quad from a different draw turns d null for good, which marks the run as mixed.
            if (quadDraw_[q] != d) d = nullptr;
            for (size_t i = static_cast<size_t>(q) * 4; i < static_cast<size_t>(q) * 4 + 4; ++i) {
                x0 = std::min(x0, v[i].x);
                y0 = std::min(y0, v[i].y);
                x1 = std::max(x1, v[i].x);
                y1 = std::max(y1, v[i].y);
            }
        }
        run.box = UiRect::FromMinMax({x0, y0}, {x1, y1});
        // A run with a clip or several textures joins nothing: it keeps its place among what it
        // overlaps.
        run.draw = d && !d->clipped ? d : nullptr;
        const Texture* t = run.draw ? run.draw->texture.get() : nullptr;
        // Textures are numbered by first appearance, so the sort below does not depend on where
        // they happen to lie in memory.
        auto seen = std::find(textures_.begin(), textures_.end(), t);
        run.texture = static_cast<int>(seen - textures_.begin());
        if (seen == textures_.end()) textures_.push_back(t);
    }
    for (uint32_t i = 0; i < runs_.size(); ++i)
        runOrder_.push_back(i);
    // Quadratic in the graphics drawn: a screen's worth is a few hundred at most; past that the
    // draw order stays as it is.
    constexpr size_t kMaxReordered = 1024;
    // runOrder_ already holds plain draw order, so returning here gives a correct picture with
    // more draws.
    if (runs_.size() > kMaxReordered) return;
    auto overlap = [](const UiRect& a, const UiRect& b) {
        // Touching counts: a pixel on the shared edge could be either's.
        return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
    };
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& r = runs_[i];
        // Depth counts the layers a run must wait for. Take A and C with one texture and B with
        // another, where only B overlaps A: A gets 0, B gets 1 and C gets 0, so the order becomes
        // A, C, B and A and C share a draw.
        int depth = 0;
        for (size_t j = 0; j < i; ++j) {
            const Run& below = runs_[j];
            if (!overlap(r.box, below.box)) continue;
            bool joins = r.draw && below.draw && r.draw->texture == below.draw->texture;
            depth = std::max(depth, below.depth + (joins ? 0 : 1));
        }
        r.depth = depth;
    }
    // Of two runs that overlap, the later one has a greater depth, or the same depth and texture
    // (and then the draw order decides).
    std::sort(runOrder_.begin(), runOrder_.end(), [this](uint32_t a, uint32_t b) {
        const Run &ra = runs_[a], &rb = runs_[b];
        if (ra.depth != rb.depth) return ra.depth < rb.depth;
        // Within one depth, runs of a texture come together. The index settles ties, which keeps
        // overlapping runs of one texture in draw order although std::sort is not stable.
        return ra.texture != rb.texture ? ra.texture < rb.texture : a < b;
    });
}

int UiSystem::Raycast(Vec2 p, std::vector<UiRaycastHit>& out) const {
    out.clear();
    // Last drawn is topmost, so going backwards lists the hits from top to bottom.
    for (size_t i = items_.size(); i-- > 0;) {
        const Item& it = items_[i];
        // raycastTarget and destruction are read at the time of the query, so a change since the
        // list was collected counts at once; group and raycaster state is as collected.
        if (!it.raycastable || !it.graphic->raycastTarget || it.graphic->IsDestroyed()) continue;
        if (it.clip >= 0 && !clips_[static_cast<size_t>(it.clip)].Contains(p)) continue;
        Vec2 local = it.graphic->Rect().ScreenToLocal(p);
        if (!it.graphic->HitTestLocal(local)) continue;
        out.push_back({it.graphic, it.canvas, local});
    }
    return static_cast<int>(out.size());
}

UiRaycastHit UiSystem::RaycastTop(Vec2 p) const {
    // Applies the same tests as Raycast and must be kept in step with it, but stops at the first
    // hit and needs no list. An empty hit means nothing was there.
    for (size_t i = items_.size(); i-- > 0;) {
        const Item& it = items_[i];
        if (!it.raycastable || !it.graphic->raycastTarget || it.graphic->IsDestroyed()) continue;
        if (it.clip >= 0 && !clips_[static_cast<size_t>(it.clip)].Contains(p)) continue;
        Vec2 local = it.graphic->Rect().ScreenToLocal(p);
        if (it.graphic->HitTestLocal(local)) return {it.graphic, it.canvas, local};
    }
    return {};
}

FontPtr UiSystem::DefaultFont() {
    if (fontTried_) return defaultFont_;
    // Set before the attempt, so there is just one: later calls return the cached pointer, null
    // after a failure, and a label asking every frame does not fill the log.
    fontTried_ = true;
    const Assets* assets = ctx_.Find<Assets>();
    if (!assets) {
        ctx_.GetLog().Error("UI default font: no Assets service in the context, so no asset root to find "
                            "fonts/Comfortaa-Bold.ttf in (add the content services)");
        return nullptr;
    }
    auto path = assets->FilePath("fonts/Comfortaa-Bold.ttf");
    std::string error;
    if (path)
        defaultFont_ = Font::LoadFile(path->string(), &error);
    else
        error = path.Error().ToString();
    if (!defaultFont_) ctx_.GetLog().Error("UI default font: " + error);
    return defaultFont_;
}

} // namespace eng
