// engine/render: the table of contents.
//
//   Renderer.h        the subsystem: frame order, settings (ambient, fog, shadows, background,
//                     anti-aliasing, the software-rasteriser profile), draw statistics,
//                     screenshots, overlay passes (UI) and the debug-UI hook
//   Camera.h          the camera component: projection, clear, depth order, and the screen/world
//                     math (WorldToScreenPoint, ScreenPointToRay, ScreenToWorldPoint), headless-safe
//   Light.h           the directional light component (colour, intensity, soft shadows)
//   MeshRenderer.h    mesh + shared material, the renderer's own copy, shadows, world bounds
//   ParticleSystem.h  CPU particles: bursts, rate, shapes, curves over life, billboards or meshes
//   Primitives.h      procedural low-poly meshes: cube, sphere, cylinder, capsule, plane, quad,
//                     octahedron (the diamond), cone; coarse copies by vertex clustering
//   RenderContent.h   the components and stock meshes in content files (the content layer's)
//   SpriteBatch.h     2D textured quads in game pixels, nine-slices, clip rectangles
//   Png.h             PNG files to textures and pictures to PNG files
//   RenderTypes.h     Bounds, Ray, PixelRect, DrawStats
//
// Backend files (the only ones that speak GL): GlApi (loader), GlBackend (GPU resources and
// draws), GlShaderSource (the one GLSL source for GL 3.3 core and GLES 3.0, compiled in variants).
// RenderFrame.h is the internal hand-over between the CPU half (Renderer: culling, batching,
// shadow fitting) and the GL half.
//
// Budgets: renderers sharing a mesh and a material state are one instanced draw, the colour
// travelling per instance; warm frames allocate nothing; shadow casters over 160 triangles draw a
// simplified copy into the shadow map.
//
// Materials: engine/core/Material.h. Shaders "Lit" (soft-lit opaque), "Unlit", "Transparent"
// (lit and alpha-blended; "_Unlit" 1 drops the lighting, "_Additive" 1 adds), "Gradient"
// ("_TopColor"/"_BottomColor" over the mesh's v), "UI" (unlit, blended). Properties: "_Color",
// "_BaseMap" (offset/scale), "_Metallic", "_Smoothness", "_EmissionColor", "_Cull" (0 draws both
// sides), "_Surface" (1 blends a Lit or Unlit material). Colours are as authored (sRGB); lighting
// happens in linear space.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteBatch.h"
