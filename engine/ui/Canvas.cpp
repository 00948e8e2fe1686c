/*
 * Sizes and places a root canvas so that its layout, in reference units, fills the screen, and
 * registers canvases and raycasters with the UI system while they are enabled. Refresh takes the
 * cached scale factor, updates the root rectangle and transform, then lays out the tree; a nested
 * canvas returns early.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace eng {

float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // Blending logarithms makes opposite ratios cancel: at match 0.5, twice the width and half the
    // height give 1. Twice the width with equal height gives about 1.41.
    float lw = std::log(screen.x / reference.x);
    float lh = std::log(screen.y / reference.y);
    return std::exp(Lerp(lw, lh, Clamp01(match)));
}

Vec2 Canvas::ScreenSize() const {
    if (auto* screen = Ctx().Find<Screen>())
        return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    return referenceResolution;
}

float Canvas::ScaleFactor() const {
    // Asked by every label each frame: the logarithms run again only when an input changed.
    Vec2 screen = ScreenSize();
    if (!(screen == scaleScreen_) || !(referenceResolution == scaleReference_) ||
        matchWidthOrHeight != scaleMatch_) {
        scaleScreen_ = screen;
        scaleReference_ = referenceResolution;
        scaleMatch_ = matchWidthOrHeight;
        scale_ = ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
    }
    return scale_;
}

bool Canvas::IsRootCanvas() const {
    const UiSystem* ui = Ctx().Find<UiSystem>();
    if (!ui) return true;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (ui->CanvasOn(t->GetObject())) return false;
    return true;
}

void Canvas::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!rect_) rect_ = &GetObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& ui = UiSystem::Of(Ctx());
    // The serial is taken anew on each enable, before the canvas is added.
    enableSerial_ = ui.NextCanvasSerial();
    ui.AddCanvas(*this);
    Refresh();
}

void Canvas::OnDisable() {
    if (auto* ui = Ctx().Find<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    float s = ScaleFactor();
    // ScaleFactor has just brought scaleScreen_ up to date, so the size and scale used below
    // belong together; reading it before that call could give an old size.
    Vec2 screen = scaleScreen_;
    if (s != appliedScale_ || !(screen == appliedScreen_)) {
        appliedScale_ = s;
        appliedScreen_ = screen;
        rect_->SetRootSize(screen / s);
    }
    Transform& t = GetTransform();
    Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    // Position and scale are written only when they differ, so an unchanged canvas does not touch
    // its transform.
    if (!(t.Position() == centre)) t.SetPosition(centre);
    if (!(t.LocalScale() == Vec3{s, s, 1.0f})) t.SetLocalScale({s, s, 1.0f});
    rect_->LayoutTree();
}

void GraphicRaycaster::OnEnable() {
    UiSystem::Of(Ctx()).AddPart(*this);
}

void GraphicRaycaster::OnDisable() {
    if (auto* ui = Ctx().Find<UiSystem>()) ui->RemovePart(*this);
}

} // namespace eng
