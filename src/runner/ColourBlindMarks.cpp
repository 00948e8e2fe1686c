/*
 * Keeps a list of marks, each pairing a shape object with the ball it is parented to. Refresh
 * brings that list in line with the setting and the balls present, and runs on creation, on each
 * game load and on each switch change. LateUpdate then turns the listed marks towards the main
 * camera every frame.
 */
#include "src/runner/ColourBlindMarks.h"

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/GameMeshes.h"
#include "src/game/GMgr.h"
#include "src/runner/Basket.h"
#include "src/runner/MovableObject.h"
#include "src/screens/GameSettings.h"

#include <algorithm>
#include <string_view>

namespace Halvio {

const char* ColourBlindMarks::ShapeOf(ObjectType type) {
    switch (type) {
    case ObjectType::Left:
        return GameMeshes::kMarkRing;
    case ObjectType::Right:
        return GameMeshes::kMarkStar;
    case ObjectType::Coin:
        break;
    }
    return nullptr;
}

void ColourBlindMarks::Awake() {
    GMgr::OnGameLoaded().Add(*this, [this] { Refresh(); });
    // The new value is ignored because Refresh reads the setting itself.
    GameSettings::OnColourBlindModeChanged().Add(*this, [this](bool) { Refresh(); });
    Refresh();
}

// The marks are children of the balls, not of this object, so they have to be destroyed
// explicitly.
void ColourBlindMarks::OnDestroy() {
    Clear();
}

// Created on first use and shared by all marks, so a later change of markColor does not reach a
// material that already exists.
const eng::MaterialPtr& ColourBlindMarks::MarkMaterial() {
    if (!material_) {
        material_ = std::make_shared<eng::Material>("ColourMark", "Unlit");
        material_->SetColor(markColor);
    }
    return material_;
}

void ColourBlindMarks::Clear() {
    for (Mark& m : marks_)
        if (eng::Object* o = m.object.Get()) o->GetWorld().Destroy(*o);
    marks_.clear();
}

// Counts only marks whose object still exists, since the list may hold dead entries until the next
// Refresh.
int ColourBlindMarks::MarkCount() const {
    return static_cast<int>(
        std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return m.object; }));
}

// Can be called repeatedly: dead entries are dropped and balls already marked are left alone, so
// only missing marks are added.
void ColourBlindMarks::Refresh() {
    // Marks of a level that was replaced went with its balls.
    std::erase_if(marks_, [](const Mark& m) { return !m.object || !m.target; });
    const GameSettings* settings = GameSettings::Instance();
    if (!settings || !settings->ColourBlindMode()) {
        Clear();
        return;
    }
    eng::World& world = GetObject().GetWorld();
    for (MovableObject* ball : world.FindObjectsOfType<MovableObject>(true))
        MarkObject(ball->GetObject(), ball->objectType);
    // A basket's marker balls are the spheres of its "Marks" child.
    for (Basket* basket : world.FindObjectsOfType<Basket>(true)) {
        eng::Transform* row = basket->GetTransform().Find("Marks");
        if (!row) continue;
        const ObjectType type = basket->RightBasket ? ObjectType::Right : ObjectType::Left;
        for (int i = 0; i < row->ChildCount(); ++i) {
            eng::Object& marker = row->GetChild(i)->GetObject();
            if (std::string_view(marker.Name()).starts_with("Ball")) MarkObject(marker, type);
        }
    }
}

void ColourBlindMarks::MarkObject(eng::Object& target, ObjectType type) {
    const char* shape = ShapeOf(type);
    // The renderer must sit on the target itself, because its bounds give the mark its size.
    const eng::MeshRenderer* body = target.GetComponent<eng::MeshRenderer>();
    if (!shape || !body) return;
    for (const Mark& m : marks_)
        if (m.target.Get() == &target) return;
    eng::Assets* assets = Ctx().Find<eng::Assets>();
    if (!assets) return;
    auto mesh = assets->Load<eng::Mesh>(shape);
    if (!mesh) return;

    eng::Object& mark = GetObject().GetWorld().CreateObject(kMarkName, &target.GetTransform());
    mark.SetLayer(target.Layer());
    auto& r = mark.AddComponent<eng::MeshRenderer>(*mesh, MarkMaterial());
    r.castShadows = false;
    r.receiveShadows = false;
    const eng::Vec3 size = body->WorldBounds().Size();
    const float width = std::max(size.x, size.y);
    const eng::Vec3 parentScale = target.GetTransform().LossyScale();
    // The child inherits the ball's scale, so that is divided out. A ball 0.5 wide with scale 0.5
    // gives 0.5 * 0.7 / 0.5 = 0.7 locally, which is 0.35 in the world.
    const float s = width * kMarkShare / std::max(parentScale.x, 1e-4f);
    mark.GetTransform().SetLocalScale({s, s, s});
    marks_.push_back({mark.SelfRef(), target.SelfRef(), width * 0.5f});
}

void ColourBlindMarks::LateUpdate() {
    if (marks_.empty()) return;
    const eng::Camera* camera = eng::Camera::Main(Ctx());
    if (!camera) return;
    const eng::Vec3 eye = camera->GetTransform().Position();
    for (const Mark& m : marks_) {
        eng::Object* mark = m.object.Get();
        eng::Object* target = m.target.Get();
        if (!mark || !target) continue;
        const eng::Transform& t = target->GetTransform();
        eng::Vec3 toEye = eye - t.Position();
        const float d = toEye.Length();
        // With the camera at the ball's centre there is no direction to normalise, so the mark
        // keeps its last pose.
        if (d < 1e-4f) continue;
        toEye = toEye / d;
        // Just off the surface, flat towards the camera: painted on the ball as the player sees it.
        // Set as a local pose, so a window that draws the ball between two physics states draws
        // the mark with it.
        const eng::Quat inverse = t.Rotation().Inverse();
        const eng::Vec3 scale = t.LossyScale();
        // For a radius of 0.25 the mark sits 0.2575 from the centre, just clear of the surface.
        // The inverse rotation cancels the ball's roll.
        const eng::Vec3 offset = inverse * (toEye * (m.radius * 1.03f));
        // The parent's scale will multiply this position, so each axis is divided by it first; the
        // lower bound avoids dividing by zero.
        mark->GetTransform().SetLocalPosition({offset.x / std::max(scale.x, 1e-4f),
                                               offset.y / std::max(scale.y, 1e-4f),
                                               offset.z / std::max(scale.z, 1e-4f)});
        mark->GetTransform().SetLocalRotation(inverse * eng::Quat::LookRotation(toEye * -1.0f));
    }
}

} // namespace Halvio
