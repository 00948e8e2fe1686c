/*
 * Picks the main camera and converts between world space, camera space and screen pixels. Enabling
 * a camera registers it with the Renderer, if there is one, and the main camera is then chosen
 * from the renderer's list; without a renderer the world's objects are searched instead. Points go
 * out through the view and projection matrices and come back by undoing the projection by hand, so
 * both directions must use the same aspect and pixel size. No matrix is stored here: each
 * conversion reads the transform and Screen again.
 */
#include "engine/render/Camera.h"

#include "engine/core/Context.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

constexpr float kDefaultWidth = 540.0f, kDefaultHeight = 960.0f;

// A tagged camera wins at once wherever it stands in the list; the first enabled one is only the
// fallback, and an empty list gives null.
Camera* PickMain(const std::vector<Camera*>& cams) {
    Camera* first = nullptr;
    for (Camera* c : cams) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// Camera space basis of a transform, scale removed.
Mat4 CameraToWorld(const Transform& t) {
    return Mat4::TRS(t.Position(), t.Rotation().Normalized(), Vec3::One());
}

} // namespace

Camera* Camera::Main() {
    Context* ctx = Context::CurrentOrNull();
    return ctx ? Main(*ctx) : nullptr;
}

Camera* Camera::Main(Context& ctx) {
    if (Renderer* r = ctx.Find<Renderer>()) return PickMain(r->Cameras());
    // No renderer: walk the hierarchy (no allocation), tagged camera first.
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Object* root : ctx.GetWorld().Roots()) {
        root->VisitTree(false, [&](Object& o) {
            for (auto& comp : o.Components()) {
                auto* c = dynamic_cast<Camera*>(comp.get());
                if (!c || !c->IsActiveAndEnabled()) continue;
                if (!first) first = c;
                if (o.CompareTag("MainCamera")) {
                    tagged = c;
                    return false;
                }
            }
            return true;
        });
        if (tagged) return tagged;
    }
    return first;
}

void Camera::OnEnable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Register(*this);
}

void Camera::OnDisable() {
    if (Renderer* r = Ctx().Find<Renderer>()) r->Unregister(*this);
}

float Camera::PixelWidth() const {
    const Screen* s = Ctx().Find<Screen>();
    return s && s->Width() > 0 ? static_cast<float>(s->Width()) : kDefaultWidth;
}

float Camera::PixelHeight() const {
    const Screen* s = Ctx().Find<Screen>();
    return s && s->Height() > 0 ? static_cast<float>(s->Height()) : kDefaultHeight;
}

float Camera::Aspect() const {
    return PixelWidth() / PixelHeight();
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Inverse of a rigid transform: transposed rotation, rotated negative position.
    Quat inv = t.Rotation().Normalized().Conjugate();
    // A point p must become inv * (p - position), hence the rotated negative position. An
    // unrotated camera at z = -10 puts the world origin at z = 10.
    return Mat4::TRS(inv * -t.Position(), inv, Vec3::One());
}

Mat4 Camera::DrawnViewMatrix() const {
    const Transform& t = GetTransform();
    Quat inv = t.DrawnRotation().Normalized().Conjugate();
    return Mat4::TRS(inv * -t.DrawnPosition(), inv, Vec3::One());
}

Mat4 Camera::ProjectionMatrix() const {
    // Keeps 0 < n < f, since equal planes would divide by zero: near 0 becomes 0.0001, and a far
    // plane at or before near moves 0.001 beyond it.
    float n = std::max(nearClip, 1e-4f);
    float f = std::max(farClip, n + 1e-3f);
    if (orthographic) return Mat4::Orthographic(orthographicSize, Aspect(), n, f);
    return Mat4::Perspective(fieldOfView, Aspect(), n, f);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Mat4 view = ViewMatrix();
    Vec3 v = view.MultiplyPoint3x4(world);
    Vec4 clip = ProjectionMatrix() * Vec4(v, 1.0f);
    // Avoids dividing by zero in the camera's own plane. Points behind a perspective camera keep
    // their negative w, so x and y come out mirrored; a negative returned z tells them apart.
    float w = std::fabs(clip.w) > kEpsilon ? clip.w : kEpsilon;
    float nx = clip.x / w, ny = clip.y / w;
    return {(nx * 0.5f + 0.5f) * PixelWidth(), (ny * 0.5f + 0.5f) * PixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(float x, float y, float distance) const {
    float nx = x / PixelWidth() * 2.0f - 1.0f;
    float ny = y / PixelHeight() * 2.0f - 1.0f;
    Vec3 v;
    if (orthographic) {
        v = {nx * orthographicSize * Aspect(), ny * orthographicSize, distance};
    } else {
        // Half the view height at distance 1: 60 degrees gives about 0.577, so the top edge at
        // distance 10 is 5.77 units up.
        float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        v = {nx * t * Aspect() * distance, ny * t * distance, distance};
    }
    return CameraToWorld(GetTransform()).MultiplyPoint3x4(v);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorldPoint(screen.x, screen.y, nearClip);
    if (orthographic) return {nearPoint, GetTransform().Forward().Normalized()};
    Vec3 farPoint = ScreenToWorldPoint(screen.x, screen.y, nearClip + 1.0f);
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

} // namespace eng
