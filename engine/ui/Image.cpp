/*
 * Turns a sprite and a fill setting into quads and triangles for the canvas. Populate settles the
 * colour, texture coordinates and target rect, then passes them to the routine for the image's
 * type. Each routine cuts the rect and the texture coordinates in step, so every piece shows its
 * own part of the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::SetNativeSize() {
    if (!sprite.Valid()) return;
    Vec2 s = sprite.Size();
    RectTransform& rt = Rect();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

UiRect Image::DrawRect() const {
    UiRect r = Rect().Rect();
    // Sliced images use the whole rect, since their borders already keep the corners from
    // stretching.
    if (!preserveAspect || !sprite.Valid() || type == Type::Sliced) return r;
    Vec2 s = sprite.Size();
    if (s.x <= 0.0f || s.y <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return r;
    float spriteAspect = s.x / s.y, rectAspect = r.w / r.h;
    Vec2 pivot = Rect().pivot;
    // The sprite is relatively wider than the rect, so the width limits it. A 200x100 sprite in a
    // 100x100 rect becomes 100x50, and a pivot of 0.5 moves it up by 25, half of the spare height.
    if (spriteAspect > rectAspect) {
        float h = r.w / spriteAspect;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    } else {
        float w = r.h * spriteAspect;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    }
    return r;
}

void Image::Populate(UiMeshBuilder& b, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    // A fully transparent image adds no geometry.
    if (c.a <= 0.0f) return;
    b.SetTexture(sprite.texture);
    UiRect uv = sprite.Valid() ? sprite.UvRect() : UiRect{0, 0, 1, 1};
    UiRect r = DrawRect();
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    switch (type) {
    case Type::Simple:
        b.Quad(r, uv, c);
        break;
    case Type::Sliced:
        if (sprite.HasBorder())
            PopulateSliced(b, r, uv, c);
        else
            b.Quad(r, uv, c);
        break;
    case Type::Filled:
        PopulateFilled(b, r, uv, c);
        break;
    }
}

void Image::PopulateSliced(UiMeshBuilder& b, const UiRect& r, const UiRect& uv, Color c) {
    UiRect px = sprite.PixelRect();
    Vec4 bd = sprite.border;
    float s = std::max(borderScale, 0.0f);
    float left = bd.x * s, bottom = bd.y * s, right = bd.z * s, top = bd.w * s;
    // A rect smaller than its two borders squeezes them in proportion instead of overlapping.
    if (left + right > r.w && left + right > 0.0f) {
        // Borders of 30 and 30 in a rect 40 wide give k = 2/3, so each becomes 20 and the middle
        // column has no width.
        float k = r.w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.h && bottom + top > 0.0f) {
        float k = r.h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};
    // The texture cuts use the unscaled border, so borderScale and squeezing change a corner's
    // size on screen but not which pixels it shows. Borders of 16 on a sprite 64 wide cut at 1/4
    // and 3/4.
    float us[4] = {uv.x, uv.x + uv.w * bd.x / px.w, uv.x + uv.w * (1.0f - bd.z / px.w), uv.x + uv.w};
    float vs[4] = {uv.y, uv.y + uv.h * bd.y / px.h, uv.y + uv.h * (1.0f - bd.w / px.h), uv.y + uv.h};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            UiRect cell{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
            // Drops the cells of a side without a border, and the middle ones when the borders
            // fill the rect.
            if (cell.w <= 0.0f || cell.h <= 0.0f) continue;
            b.Quad(cell, {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, c);
        }
}

void Image::PopulateFilled(UiMeshBuilder& b, const UiRect& r, const UiRect& uv, Color c) {
    float amount = Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(b, r, uv, c, amount);
        return;
    }
    UiRect part = r, partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
        // Rect and texture shrink by the same share, so the picture is uncovered rather than
        // squashed: at 0.25 a rect 200 wide draws 50 units, showing the first quarter of the
        // sprite.
        part.w = r.w * amount;
        partUv.w = uv.w * amount;
        // Filling from the right moves both parts to the far edge; any other origin fills from the
        // left.
        if (fillOrigin == FillOrigin::Right) {
            part.x = r.x + r.w - part.w;
            partUv.x = uv.x + uv.w - partUv.w;
        }
    } else {
        part.h = r.h * amount;
        partUv.h = uv.h * amount;
        if (fillOrigin == FillOrigin::Top) {
            part.y = r.y + r.h - part.h;
            partUv.y = uv.y + uv.h - partUv.h;
        }
    }
    b.Quad(part, partUv, c);
}

void Image::PopulateRadial(UiMeshBuilder& b, const UiRect& r, const UiRect& uv, Color c, float amount) {
    Vec2 centre = r.Center();
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Angles in a unit square space (so the sweep is even on non-square rects), counter-clockwise
    // from +x like atan2.
    float start = 90.0f;
    switch (fillOrigin) {
    case FillOrigin::Top:
        start = 90.0f;
        break;
    case FillOrigin::Right:
        start = 0.0f;
        break;
    case FillOrigin::Bottom:
        start = 270.0f;
        break;
    case FillOrigin::Left:
        start = 180.0f;
        break;
    }
    // Angles grow counter-clockwise, so a clockwise fill sweeps negative.
    float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
    // Maps an angle to a vertex on the rect's edge. At 45° both components are about 0.707, t is
    // about 1.414 and unit is (1, 1), the top right corner; at 0° it is the middle of the right
    // edge.
    auto at = [&](float deg) {
        float a = deg * kDeg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        // Out along the ray to the unit square's edge.
        float t = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        Vec2 unit{dx * t, dy * t};
        Vec2 p{centre.x + unit.x * hw, centre.y + unit.y * hh};
        Vec2 tuv{uv.x + (unit.x * 0.5f + 0.5f) * uv.w, uv.y + (unit.y * 0.5f + 0.5f) * uv.h};
        return UiVertex{p, tuv, c};
    };
    UiVertex mid{centre, {uv.x + uv.w * 0.5f, uv.y + uv.h * 0.5f}, c};
    // Split the sweep at the square's corners (45°, 135°, ...) so every slice has straight sides.
    float from = start;
    float end = start + sweep;
    float dir = sweep < 0.0f ? -1.0f : 1.0f;
    // The small tolerance keeps rounding from adding a sliver at the end.
    while ((end - from) * dir > 1e-4f) {
        // The next corner angle strictly beyond from, cut back to end if it lies past it. A
        // clockwise quarter from the top runs from 90 to 0: the first slice goes to 45, and the
        // second would reach -45 but stops at 0.
        float next;
        if (dir > 0.0f)
            next = std::floor((from - 45.0f) / 90.0f + 1.0f) * 90.0f + 45.0f;
        else
            next = std::ceil((from - 45.0f) / 90.0f - 1.0f) * 90.0f + 45.0f;
        if ((next - end) * dir > 0.0f) next = end;
        UiVertex tri[3] = {mid, at(from), at(next)};
        b.Polygon(tri, 3);
        from = next;
    }
}

} // namespace eng
