// The camera component: what part of the world is drawn and how screen pixels map back into it.
// Pure math; works headless (game code projects touches and labels without a GPU).
//
// Conventions: the camera looks along its local +Z with +Y up. Screen points are game pixels with
// the origin at the bottom-left (Screen::Width x Screen::Height); the z of a screen point is the
// distance in world units in front of the camera, along its forward axis.
#pragma once

#include "engine/core/Material.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"

namespace eng {

enum class CameraClear {
    Color,     // fill with backgroundColor (or the background material / gradient when set)
    DepthOnly, // keep the picture of the cameras drawn before, clear depth (overlay cameras)
    Nothing,
};

class Camera : public Component {
  public:
    // [Projection]
    bool orthographic = false;
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half the view height, world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // [Picture]
    CameraClear clearFlags = CameraClear::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // A material with shader "Gradient" ("_TopColor", "_BottomColor") drawn behind the scene.
    MaterialPtr backgroundMaterial;
    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0.0f;
    // Layers this camera draws: bit n for layer n.
    uint32_t cullingMask = 0xFFFFFFFFu;

    // [Lookup] The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static Camera* Main();
    static Camera* Main(Context& ctx);

    // [Math] Width over height of the game resolution (Screen; 540 x 960 when there is no Screen).
    float Aspect() const;
    float PixelWidth() const;
    float PixelHeight() const;
    // World to camera space (+Z forward); scale of the camera's transform is ignored.
    Mat4 ViewMatrix() const;
    // From the transform's drawn pose: what the picture is taken from (rays use the true one).
    Mat4 DrawnViewMatrix() const;
    // Camera space to clip space (GL clip conventions, depth -1 at near, 1 at far).
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
    // World point to (pixel x, pixel y, distance in front of the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // (pixel x, pixel y, distance in front) to a world point: the inverse of WorldToScreenPoint.
    Vec3 ScreenToWorldPoint(float x, float y, float depth) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ScreenToWorldPoint(screen.x, screen.y, screen.z); }
    // The ray from the near plane through a pixel (orthographic: along forward).
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(Vec2{screen.x, screen.y}); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
