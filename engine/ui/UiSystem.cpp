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
    if (ctx.Find<Renderer>()) {
        rendererOutlivesUs_ = true;
        HookRenderer();
    }
}

UiSystem::~UiSystem() {
    if (overlayPass_ && rendererOutlivesUs_)
        if (auto* r = ctx_.Find<Renderer>()) r->RemoveOverlayPass(overlayPass_);
}

void UiSystem::HookRenderer() {
    if (overlayPass_) return;
    if (auto* r = ctx_.Find<Renderer>())
        overlayPass_ = r->AddOverlayPass([this](SpriteBatch& batch) { BuildDrawList(batch); }, kOverlayOrder);
}

UiSystem& UiSystem::Of(Context& ctx) {
    if (auto* ui = ctx.Find<UiSystem>()) return *ui;
    return ctx.Add<UiSystem>(ctx);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(registered_.begin(), registered_.end(), &canvas) == registered_.end())
        registered_.push_back(&canvas);
    parts_[&canvas.GetObject()].canvas = &canvas;
    structureChanged_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    registered_.erase(std::remove(registered_.begin(), registered_.end(), &canvas), registered_.end());
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
    items_.clear();
    structureChanged_ = true;
    auto it = parts_.find(&canvas.GetObject());
    if (it == parts_.end() || it->second.canvas != &canvas) return;
    // A second enabled canvas on the object (unusual) takes over.
    it->second.canvas = nullptr;
    for (Canvas* c : registered_)
        if (&c->GetObject() == &canvas.GetObject()) it->second.canvas = c;
    ForgetIfEmpty(canvas.GetObject());
}

// [SECTION] Parts

template <class T> void UiSystem::InsertInComponentOrder(std::vector<T*>& list, T& part) {
    if (std::find(list.begin(), list.end(), &part) != list.end()) return;
    list.push_back(&part);
    if (list.size() == 1) return;
    // Rare (two graphics on one object): keep the order the components have on the object.
    const auto& comps = part.GetObject().Components();
    auto rank = [&comps](const T* p) {
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == p) return i;
        return comps.size();
    };
    std::stable_sort(list.begin(), list.end(), [&](const T* a, const T* b) { return rank(a) < rank(b); });
}

void UiSystem::ForgetIfEmpty(const Object& o) {
    auto it = parts_.find(&o);
    if (it == parts_.end()) return;
    const UiParts& p = it->second;
    if (!p.rect && !p.canvas && !p.mask && !p.raycaster && p.groups.empty() && p.graphics.empty())
        parts_.erase(it);
}

void UiSystem::AddPart(RectTransform& rect) {
    parts_[&rect.GetObject()].rect = &rect;
}

void UiSystem::RemovePart(RectTransform& rect) {
    auto it = parts_.find(&rect.GetObject());
    if (it == parts_.end() || it->second.rect != &rect) return;
    it->second.rect = nullptr;
    ForgetIfEmpty(rect.GetObject());
}

void UiSystem::AddPart(Graphic& graphic) {
    InsertInComponentOrder(parts_[&graphic.GetObject()].graphics, graphic);
    structureChanged_ = true;
}

void UiSystem::RemovePart(Graphic& graphic) {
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
    structureChanged_ = false;
    CollectAll(true);
}

void UiSystem::CollectAll(bool layout) {
    canvases_.clear();
    for (Canvas* c : registered_)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) canvases_.push_back(c);
    // Insertion sort: stable, and no scratch buffer as std::stable_sort would allocate.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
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
        if (layout) c->Refresh();
        const UiParts* parts = PartsOf(c->GetObject());
        Collect(c->GetTransform(), *c, 1.0f, true, parts && parts->raycaster, -1);
    }
}

void UiSystem::Collect(Transform& t, Canvas& canvas, float alpha, bool blocks, bool raycastable, int clip) {
    Object& o = t.GetObject();
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    if (const UiParts* parts = PartsOf(o)) {
        for (const CanvasGroup* g : parts->groups) {
            if (g->ignoreParentGroups) {
                alpha = g->alpha;
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
            }
        }
        if (parts->mask && parts->rect) {
            UiRect r = parts->rect->ScreenRect();
            clips_.push_back(clip >= 0 ? Intersect(clips_[static_cast<size_t>(clip)], r) : r);
            clip = static_cast<int>(clips_.size()) - 1;
        }
        for (Graphic* g : parts->graphics)
            items_.push_back({g, &canvas, alpha, clip, raycastable && blocks});
    }
    for (Transform* child : t.Children())
        Collect(*child, canvas, alpha, blocks, raycastable, clip);
}

void UiSystem::Render() {
    HookRenderer();
    if (laidOutFrame_ != ctx_.GetTime().FrameCount()) {
        Refresh();
        laidOutFrame_ = ctx_.GetTime().FrameCount();
    }
}

void UiSystem::BuildDrawList(SpriteBatch& batch) {
    Refresh();
    laidOutFrame_ = ctx_.GetTime().FrameCount();
    builder_.SetBatch(batch);
    for (const Item& it : items_) {
        if (it.alpha <= 0.0f) continue;
        const UiRect* clip = it.clip >= 0 ? &clips_[static_cast<size_t>(it.clip)] : nullptr;
        if (clip && (clip->w <= 0.0f || clip->h <= 0.0f)) continue;
        builder_.Begin(it.graphic->GetTransform().LocalToWorldMatrix(), clip);
        builder_.SetTexture(nullptr);
        it.graphic->Populate(builder_, it.alpha);
    }

    builder_.SetBatch(scratch_);
}

int UiSystem::Raycast(Vec2 p, std::vector<UiRaycastHit>& out) const {
    out.clear();
    for (size_t i = items_.size(); i-- > 0;) {
        const Item& it = items_[i];
        if (!it.raycastable || !it.graphic->raycastTarget || it.graphic->IsDestroyed()) continue;
        if (it.clip >= 0 && !clips_[static_cast<size_t>(it.clip)].Contains(p)) continue;
        Vec2 local = it.graphic->Rect().ScreenToLocal(p);
        if (!it.graphic->HitTestLocal(local)) continue;
        out.push_back({it.graphic, it.canvas, local});
    }
    return static_cast<int>(out.size());
}

UiRaycastHit UiSystem::RaycastTop(Vec2 p) const {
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
