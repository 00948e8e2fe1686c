/*
 * Turns percentages into world positions, mesh scales and UI sizes, and sets them on objects.
 * World conversions fetch the measured rectangle afresh on each call, so they follow a new
 * measurement at once. UI sizes start from the screen's pixels instead, and the percent setters
 * divide them by the canvas scale before storing them. The two paths share no state, so a UI size
 * does not depend on a camera having been measured.
 */
#include "src/util/TransformUtils.h"

#include "engine/core/Context.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/util/ScreenUtils.h"

namespace Halvio {
namespace {

ScreenArea Area() {
    return ScreenUtils::Area();
}

// The mesh's own extent along x or y, before any scale: what one unit of local scale covers.
float MeshExtent(const eng::MeshRenderer& r, int axis) {
    const eng::Mesh* mesh = r.GetMesh().get();
    // A zero extent tells the callers that no scale can be worked out.
    if (!mesh) return 0;
    const eng::Vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
    return axis == 0 ? size.x : size.y;
}

// Sizes are asked for in screen pixels but a rectangle is laid out in its canvas's UI units.
float PixelsToUnits(eng::RectTransform& rt, float pixels) {
    // A rectangle with no canvas above it counts one unit as one pixel.
    eng::Canvas* canvas = rt.GetObject().GetComponentInParent<eng::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // At a scale factor of 2, 540 pixels become 270 units. A factor of zero or below cannot be
    // divided by sensibly, so the pixels pass through unchanged.
    return scale > 0 ? pixels / scale : pixels;
}

} // namespace

float TransformUtils::ScreenWidth() {
    return Area().width;
}
float TransformUtils::ScreenHeight() {
    return Area().height;
}
float TransformUtils::PercentToX(float percent) {
    return Area().PercentToX(percent);
}
float TransformUtils::PercentToY(float percent) {
    return Area().PercentToY(percent);
}
eng::Vec2 TransformUtils::PercentToXY(float xPercent, float yPercent) {
    return Area().PercentToXY(xPercent, yPercent);
}
float TransformUtils::WidthToPercent(float width) {
    return Area().WidthToPercent(width);
}
float TransformUtils::HeightToPercent(float height) {
    return Area().HeightToPercent(height);
}
float TransformUtils::XToPercent(float x) {
    return Area().XToPercent(x);
}
float TransformUtils::YToPercent(float y) {
    return Area().YToPercent(y);
}
// Only the width matters for x, so the height stays 0. With a width of 10, x = 2.5 gives (5 + 2.5)
// / 10 × 100 = 75.
float TransformUtils::XToPercent(float x, float sourceScreenWidth) {
    return ScreenArea{sourceScreenWidth, 0}.XToPercent(x);
}
float TransformUtils::YToPercent(float y, float sourceScreenHeight) {
    return ScreenArea{0, sourceScreenHeight}.YToPercent(y);
}
float TransformUtils::PercentToScaleX(float percent) {
    return Area().PercentToScaleX(percent);
}
float TransformUtils::PercentToScaleY(float percent) {
    return Area().PercentToScaleY(percent);
}
eng::Vec2 TransformUtils::PercentToScale(float percentWidth, float percentHeight) {
    return {PercentToScaleX(percentWidth), PercentToScaleY(percentHeight)};
}

float TransformUtils::XInPercent(const eng::Component& c) {
    return XToPercent(c.GetTransform().Position().x);
}
float TransformUtils::YInPercent(const eng::Component& c) {
    return YToPercent(c.GetTransform().Position().y);
}
float TransformUtils::GetPercentX(const eng::Component&, float percent) {
    return PercentToX(percent);
}
float TransformUtils::GetPercentY(const eng::Component&, float percent) {
    return PercentToY(percent);
}
eng::Vec2 TransformUtils::GetPercentXY(const eng::Component&, float percentX, float percentY) {
    return PercentToXY(percentX, percentY);
}
// The whole position is read, changed and written back because the transform takes all three axes
// together.
void TransformUtils::SetPercentX(eng::Component& c, float percent) {
    eng::Vec3 p = c.GetTransform().Position();
    p.x = PercentToX(percent);
    c.GetTransform().SetPosition(p);
}
void TransformUtils::SetPercentY(eng::Component& c, float percent) {
    eng::Vec3 p = c.GetTransform().Position();
    p.y = PercentToY(percent);
    c.GetTransform().SetPosition(p);
}
// Writes x and y in a single step, where the two single-axis setters would move the object twice.
void TransformUtils::SetPercentXY(eng::Component& c, float xPercent, float yPercent) {
    const eng::Vec2 xy = PercentToXY(xPercent, yPercent);
    const eng::Vec3 p = c.GetTransform().Position();
    c.GetTransform().SetPosition({xy.x, xy.y, p.z});
}

// A raw scale factor, not a measured length: it equals the world width only for a mesh one unit
// wide under unscaled parents.
float TransformUtils::GetWidth(const eng::MeshRenderer& r) {
    return r.GetTransform().LocalScale().x;
}
float TransformUtils::GetHeight(const eng::MeshRenderer& r) {
    return r.GetTransform().LocalScale().y;
}
void TransformUtils::SetWidth(eng::MeshRenderer& r, float width) {
    eng::Vec3 s = r.GetTransform().LocalScale();
    s.x = width;
    r.GetTransform().SetLocalScale(s);
}
void TransformUtils::SetHeight(eng::MeshRenderer& r, float height) {
    eng::Vec3 s = r.GetTransform().LocalScale();
    s.y = height;
    r.GetTransform().SetLocalScale(s);
}
// Depth is carried over, so sizing a flat mesh leaves its z scale alone.
void TransformUtils::SetSize(eng::MeshRenderer& r, float width, float height) {
    const eng::Vec3 s = r.GetTransform().LocalScale();
    r.GetTransform().SetLocalScale({width, height, s.z});
}
// World bounds include the parents' scale and the object's rotation, which PercentToWidth does not
// take into account. The two are inverses only for an unrotated object under unscaled parents.
float TransformUtils::WidthInPercent(const eng::MeshRenderer& r) {
    return WidthToPercent(r.WorldBounds().Size().x);
}
float TransformUtils::HeightInPercent(const eng::MeshRenderer& r) {
    return HeightToPercent(r.WorldBounds().Size().y);
}
// With W = 10 and a mesh 2 units wide, 50 % gives 10 / 2 / 100 × 50 = 2.5, and 2.5 × 2 covers 5,
// half the view. The zero test avoids a division by zero.
float TransformUtils::PercentToWidth(const eng::MeshRenderer& r, float percent) {
    const float w = MeshExtent(r, 0);
    return w == 0 ? 0 : ScreenWidth() / w / 100.0f * percent;
}
// The height version divides by the mesh last, with the same meaning: H = 20, a mesh 4 units high
// and 50 % give 20 / 100 × 50 / 4 = 2.5.
float TransformUtils::PercentToHeight(const eng::MeshRenderer& r, float percent) {
    const float h = MeshExtent(r, 1);
    return h == 0 ? 0 : ScreenHeight() / 100.0f * percent / h;
}
eng::Vec2 TransformUtils::GetPercentSize(const eng::MeshRenderer& r, float percentWidth,
                                         float percentHeight) {
    return {PercentToWidth(r, percentWidth), PercentToHeight(r, percentHeight)};
}
// The result is stored even when it is 0, so a renderer without a mesh, or a view not yet
// measured, flattens the object to zero width.
void TransformUtils::SetPercentWidth(eng::MeshRenderer& r, float percent) {
    SetWidth(r, PercentToWidth(r, percent));
}
void TransformUtils::SetPercentHeight(eng::MeshRenderer& r, float percent) {
    SetHeight(r, PercentToHeight(r, percent));
}
void TransformUtils::SetPercentSize(eng::MeshRenderer& r, float percentWidth, float percentHeight) {
    const eng::Vec2 s = GetPercentSize(r, percentWidth, percentHeight);
    SetSize(r, s.x, s.y);
}

// Read at each call, not cached. Without a context or a Screen the zero size makes the percent
// setters below store 0.
eng::Vec2 TransformUtils::ScreenPixels() {
    const eng::Context* ctx = eng::Context::CurrentOrNull();
    const eng::Screen* screen = ctx ? ctx->Find<eng::Screen>() : nullptr;
    if (!screen) return {};
    return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
}
// The rectangle only picks this overload. The result is in screen pixels, so 50 % of 1080 is 540,
// and it must go through PixelsToUnits before SetWidth or SetSize.
float TransformUtils::PercentToWidth(const eng::RectTransform&, float percentWidth) {
    return ScreenPixels().x / 100.0f * percentWidth;
}
float TransformUtils::PercentToHeight(const eng::RectTransform&, float percentHeight) {
    return ScreenPixels().y / 100.0f * percentHeight;
}
float TransformUtils::GetPercentWidth(const eng::RectTransform& rt, float percentWidth) {
    return PercentToWidth(rt, percentWidth);
}
float TransformUtils::GetPercentHeight(const eng::RectTransform& rt, float percentHeight) {
    return PercentToHeight(rt, percentHeight);
}
eng::Vec2 TransformUtils::GetPercentSize(const eng::RectTransform& rt, float percentWidth,
                                         float percentHeight) {
    return {PercentToWidth(rt, percentWidth), PercentToHeight(rt, percentHeight)};
}
// Takes UI units as they are, with no conversion. As the value is relative to the anchors, it is
// the full size only where the anchors coincide.
void TransformUtils::SetSize(eng::RectTransform& rt, float width, float height) {
    rt.sizeDelta = {width, height};
}
void TransformUtils::SetWidth(eng::RectTransform& rt, float width) {
    rt.sizeDelta.x = width;
}
void TransformUtils::SetHeight(eng::RectTransform& rt, float height) {
    rt.sizeDelta.y = height;
}
// On a screen 1080 pixels wide with a canvas scale of 2, 80 % is 864 pixels, stored as 432 units.
// Each axis is converted separately by the same factor.
void TransformUtils::SetPercentSize(eng::RectTransform& rt, float percentWidth, float percentHeight) {
    SetSize(rt, PixelsToUnits(rt, PercentToWidth(rt, percentWidth)),
            PixelsToUnits(rt, PercentToHeight(rt, percentHeight)));
}
void TransformUtils::SetPercentWidth(eng::RectTransform& rt, float percentWidth) {
    SetWidth(rt, PixelsToUnits(rt, PercentToWidth(rt, percentWidth)));
}
void TransformUtils::SetPercentHeight(eng::RectTransform& rt, float percentHeight) {
    SetHeight(rt, PixelsToUnits(rt, PercentToHeight(rt, percentHeight)));
}

} // namespace Halvio
