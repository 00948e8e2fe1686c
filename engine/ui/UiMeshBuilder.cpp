/*
 * Carries one graphic's shapes at a time from local units into the batch. Begin fixes the matrix
 * and clip, Quad builds four corners for Polygon, and Polygon transforms them, clips them and
 * hands what is left to Emit. All three settings, texture included, stay in force until replaced,
 * so Begin must run before a graphic's first shape.
 */
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

namespace {

UiVertex LerpVertex(const UiVertex& a, const UiVertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

// One Sutherland–Hodgman pass against the half-plane where sign * (coord - edge) >= 0.
int ClipAgainst(const UiVertex* in, int n, UiVertex* out, int axis, float edge, float sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % n];
        float da = sign * ((axis == 0 ? a.position.x : a.position.y) - edge);
        float db = sign * ((axis == 0 ? b.position.x : b.position.y) - edge);
        if (da >= 0.0f) out[m++] = a;
        // The side crosses the clip edge, so the crossing point is added: da = 3 and db = -1 give
        // t = 3 / 4, three quarters of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f)) out[m++] = LerpVertex(a, b, da / (da - db));
    }
    return m;
}

} // namespace

void UiMeshBuilder::Begin(const Mat4& localToScreen, const UiRect* clip) {
    matrix_ = localToScreen;
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void UiMeshBuilder::Quad(const UiRect& r, const UiRect& uv, Color c) {
    UiVertex v[4] = {
        {{r.x, r.y}, {uv.x, uv.y}, c},
        {{r.x + r.w, r.y}, {uv.x + uv.w, uv.y}, c},
        {{r.x + r.w, r.y + r.h}, {uv.x + uv.w, uv.y + uv.h}, c},
        {{r.x, r.y + r.h}, {uv.x, uv.y + uv.h}, c},
    };
    Polygon(v, 4);
}

void UiMeshBuilder::Polygon(const UiVertex* local, int count) {
    // More vertices would overrun the fixed arrays below and fewer than three enclose no area, so
    // such a polygon is dropped whole.
    if (count < 3 || count > kMaxPolygon) return;
    UiVertex screen[kMaxPolygon];
    for (int i = 0; i < count; ++i) {
        Vec3 p = matrix_.MultiplyPoint3x4({local[i].position.x, local[i].position.y, 0.0f});
        screen[i] = {{p.x, p.y}, local[i].uv, local[i].color};
    }
    if (!hasClip_) {
        Emit(screen, count);
        return;
    }
    // Four passes can add one vertex each.
    UiVertex a[kMaxPolygon + 4], b[kMaxPolygon + 4];
    int n = ClipAgainst(screen, count, a, 0, clip_.x, 1.0f);
    n = ClipAgainst(a, n, b, 0, clip_.x + clip_.w, -1.0f);
    n = ClipAgainst(b, n, a, 1, clip_.y, 1.0f);
    n = ClipAgainst(a, n, b, 1, clip_.y + clip_.h, -1.0f);
    if (n >= 3) Emit(b, n);
}

void UiMeshBuilder::Emit(const UiVertex* v, int count) {
    const TexturePtr& tex = texture_ ? *texture_ : none_;
    // Fan quads (0, i, i+1, i+2) of a convex polygon are convex themselves.
    for (int i = 1; i + 1 < count; i += 2) {
        // Five vertices give the quads 0 1 2 3 and 0 3 4 4: an odd count leaves a triangle at the
        // end.
        int last = i + 2 < count ? i + 2 : i + 1;
        const Vec2 corners[4] = {v[0].position, v[i].position, v[i + 1].position, v[last].position};
        const Vec2 uvs[4] = {v[0].uv, v[i].uv, v[i + 1].uv, v[last].uv};
        batch_->DrawQuad(tex, corners, uvs, v[0].color);
    }
}

} // namespace eng
