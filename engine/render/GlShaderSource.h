// Backend file: the GLSL of the renderer, written once for both GLSL 330 core and GLSL ES 300
// (the backend puts the matching #version line and precisions in front).
#pragma once

namespace eng {
namespace GlShaderSource {

// Meshes: per-vertex position/normal/uv, per-instance model matrix and colour.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// Depth only, for the shadow map (same vertex layout as the scene).
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// Depth only for sphere impostors (centre and radius per instance, as the scene's SPHERE variant).
extern const char* const kDepthSphereVertex;
extern const char* const kDepthSphereFragment;
// Full-screen triangle with a vertical gradient, drawn at the far plane behind the scene.
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
// 2D overlay quads in game pixels.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kSpriteFlatFragment;

} // namespace GlShaderSource
} // namespace eng
