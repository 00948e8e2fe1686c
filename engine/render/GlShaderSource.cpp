/*
 * Holds the GLSL stages as string constants that pair up by matching out and in names; the sprite
 * vertex stage serves two fragment stages. The depth pairs draw what casts shadows, and the scene
 * fragment stage compares its own depth against that map. The scene's defines must be the same in
 * both of its stages, because FOG and SPHERE add varyings that one side writes and the other
 * reads. Scene colours are squared into linear light and leave through a square root, so an unlit
 * 0.5 without emission or fog becomes 0.25 and comes out as 0.5. Background and sprite colours
 * skip that conversion.
 */
#include "engine/render/GlShaderSource.h"

namespace eng {
namespace GlShaderSource {

const char* const kSceneVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;

uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;     // world to shadow-map texture space (0..1)
uniform vec4 uUvScaleOffset;
uniform float uShadowNormalOffset;
#if defined(FOG) || defined(SPHERE)
uniform vec3 uCameraPos;
#endif
#if defined(FOG)
uniform vec2 uFog;              // start, 1 / (end - start)
out float vFog;
#endif
#if defined(SPHERE)
flat out vec4 vSphere;          // world centre, radius
#endif

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
// One colour per instance: flat spares every pixel interpolating four values.
flat out vec4 vColor;
out vec3 vShadowPos;

void main() {
#if defined(SPHERE)
    // A sphere impostor: the instance holds the centre (last column) and the radius (first), and
    // the octagon faces the camera. The outline of a sphere in perspective is the cone touching it;
    // at the centre that cone is r d / sqrt(d^2 - r^2) wide, so an octagon round a circle that size holds it.
    vec3 centre = aModel3.xyz;
    float r = aModel0.x;
    vec3 toCentre = centre - uCameraPos;
    float d = max(length(toCentre), 1e-4);
    vec3 f = toCentre / d;
    vec3 side = normalize(cross(abs(f.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), f));
    vec3 up = cross(f, side);
    float reach = r * d * inversesqrt(max(d * d - r * r, 0.01 * r * r));
    vec3 world = centre + (side * aPosition.x + up * aPosition.y) * reach;
    vWorldPos = world;
    vNormal = -f;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
    vSphere = vec4(centre, r);
    vShadowPos = vec3(0.0);
#if defined(FOG)
    vFog = clamp((d - uFog.x) * uFog.y, 0.0, 1.0);
#endif
    gl_Position = uViewProj * vec4(world, 1.0);
#else
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without inverting: divide by scale squared.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vec3 n = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    float len = length(n);
    n = len > 1e-8 ? n / len : vec3(0.0, 1.0, 0.0);
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
#if defined(SHADOWS)
    // Pushing the lookup point off the surface keeps flat faces free of shadow acne.
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#else
    vShadowPos = vec3(0.0);
#endif
#if defined(FOG)
    // Fog changes slowly across a triangle: per vertex is plenty.
    vFog = clamp((length(world.xyz - uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0);
#endif
    gl_Position = uViewProj * world;
#endif
}
)GLSL";

// Variants come from the defines the backend puts in front: SHADER_LIT / SHADER_UNLIT /
// SHADER_GRADIENT, TEXTURED, SHADOWS with SHADOW_TAPS 1, 4 or 9, FOG, SPHERE (an impostor octagon
// that finds its sphere per pixel) with SPHERE_COVERAGE (its outline as alpha to coverage when
// multisampled). Software rasterisers run both sides
// of a branch, so switches are compile-time, never uniforms.
const char* const kSceneFragment = R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
in vec3 vShadowPos;

uniform sampler2D uBaseMap;
uniform vec3 uEmission;         // linear
#if defined(SHADER_LIT)
uniform vec3 uLightDir;         // direction the light travels
uniform vec3 uLightColor;       // linear, intensity applied
uniform vec3 uAmbientSky;       // linear
uniform vec3 uAmbientGround;    // linear
uniform vec4 uSurface;          // metallic, smoothness, rim strength, shadow strength
#endif
#if defined(SHADER_LIT) || defined(SPHERE)
uniform vec3 uCameraPos;
#endif
#if defined(SPHERE)
flat in vec4 vSphere;
uniform mat4 uViewProj;
#if defined(SHADOWS)
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
#endif
#endif
#if defined(SHADER_GRADIENT)
uniform vec4 uGradientTop;
uniform vec4 uGradientBottom;
#endif
#if defined(FOG)
in float vFog;
uniform vec3 uFogColor;         // linear
#endif
#if defined(SHADOWS)
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif

layout(location = 0) out vec4 fragColor;

// Gamma 2 stands in for sRGB: close enough on screen, and far cheaper than pow on a phone.
vec3 ToLinear(vec3 c) { return c * c; }
// A soft shoulder above 0.8 keeps bright lit colours from clipping into flat white.
vec3 ToDisplay(vec3 c) {
    c = max(c, vec3(0.0));
    vec3 over = max(c - 0.8, vec3(0.0));
    return sqrt(min(c, vec3(0.8)) + over / (1.0 + over * 5.0));
}

#if defined(SHADOWS)
float ShadowLookup(vec3 p) {
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Each lookup is already a 2x2 bilinear comparison; a few of them make a soft edge.
#if SHADOW_TAPS <= 1
    return texture(uShadowMap, p);
#elif SHADOW_TAPS <= 4
    vec2 o = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z)));
#else
    float s = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            s += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    return s / 9.0;
#endif
}
#endif

void main() {
    vec3 worldPos = vWorldPos;
    vec3 normal = vNormal;
    vec3 shadowPos = vShadowPos;
    float coverage = 1.0;
#if defined(SPHERE)
    // The view ray through this pixel against the sphere: where it enters is the surface seen.
    vec3 rd = normalize(vWorldPos - uCameraPos);
    vec3 oc = uCameraPos - vSphere.xyz;
    float b = dot(oc, rd);
    float disc = b * b - (dot(oc, oc) - vSphere.w * vSphere.w);
#if defined(SPHERE_COVERAGE)
    // How far outside the outline the ray passes, in pixels, makes a soft multisampled edge.
    float miss = sqrt(max(dot(oc, oc) - b * b, 0.0)) - vSphere.w;
    coverage = clamp(0.5 - miss / max(fwidth(miss), 1e-6), 0.0, 1.0);
    if (coverage <= 0.0) discard;
#else
    if (disc < 0.0) discard;
#endif
    worldPos = uCameraPos + rd * (-b - sqrt(max(disc, 0.0)));
    normal = (worldPos - vSphere.xyz) / vSphere.w;
    vec4 clip = uViewProj * vec4(worldPos, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
#if defined(SHADOWS)
    shadowPos = (uShadowMatrix * vec4(worldPos + normal * uShadowNormalOffset, 1.0)).xyz;
#endif
#endif
#if defined(SHADER_GRADIENT)
    vec4 base = vColor * mix(uGradientBottom, uGradientTop, clamp(vUv.y, 0.0, 1.0));
#elif defined(TEXTURED)
    vec4 base = vColor * texture(uBaseMap, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 albedo = ToLinear(base.rgb);
#if defined(SHADER_LIT)
#if defined(SPHERE)
    vec3 n = normal;
    vec3 v = -rd;
#else
    vec3 n = normalize(normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - worldPos);
#endif
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    // Half-Lambert, squared: light wraps round the forms and never leaves a hard black side.
    float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    float lit = 1.0;
#if defined(SHADOWS)
    // Faces turned away are self-shadowed anyway; fading them in avoids a seam at the terminator.
    float shadow = min(ShadowLookup(shadowPos), smoothstep(-0.1, 0.25, ndl));
    lit = mix(1.0 - uSurface.w, 1.0, shadow);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float metallic = uSurface.x;
    float smoothness = uSurface.y;
    vec3 h = normalize(l + v);
    float specPower = mix(8.0, 220.0, smoothness * smoothness);
    // Energy grows with the power so small glossy highlights still read on a phone screen.
    // exp2((x - 1) k) is x^p to within a hair where a highlight shows (x near 1; k = p / ln 2) and
    // drops the log2 that pow costs a software rasteriser on every pixel.
    float spec = exp2((max(dot(n, h), 0.0) - 1.0) * specPower * 1.442695) * smoothness * smoothness *
                 mix(0.6, 1.2, metallic) *
                 (specPower + 8.0) / 64.0 * lit * smoothstep(0.0, 0.15, ndl);
    vec3 specColor = mix(vec3(1.0), albedo, metallic);
    float rim = 1.0 - max(dot(n, v), 0.0);
    rim = rim * rim;
    rim = rim * rim * uSurface.z;
    vec3 color = albedo * (1.0 - 0.7 * metallic) * (ambient + uLightColor * diffuse * lit) +
                 specColor * spec * uLightColor + rim * uAmbientSky * (0.4 + 0.6 * lit) + uEmission;
#else
    vec3 color = albedo + uEmission;
#endif
#if defined(FOG)
    color = mix(color, uFogColor, vFog);
#endif
    fragColor = vec4(ToDisplay(color), base.a * coverage);
}
)GLSL";

// The attribute locations match those of kSceneVertex, so one mesh layout can feed both passes;
// normal, uv and colour are left out because depth needs none of them. If a location moves in one
// stage it must move in the other. The position has to go through the model and view-projection
// matrices just as the scene's does, or a shadow would no longer line up with the mesh that casts
// it.
const char* const kDepthVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)GLSL";

// An empty main is enough: with no gl_FragDepth written, the rasteriser stores the interpolated
// depth of the triangle itself. That also lets the polygon offset act on it and the depth test run
// before the shader, neither of which holds for the sphere version, which computes its own depth.
const char* const kDepthFragment = R"GLSL(
void main() {}
)GLSL";

// A sphere in the shadow map: a light-facing octagon (the light is orthographic, so clip space is
// world space scaled) whose pixels take the depth of the sphere's far side from the light, as the
// back faces of a closed mesh would.
const char* const kDepthSphereVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
out vec2 vCorner;
flat out vec2 vDepth; // clip depth of the centre, clip depth of one radius
void main() {
    float r = aModel0.x;
    vec4 c = uViewProj * vec4(aModel3.xyz, 1.0);
    vec3 perUnit = vec3(length(vec3(uViewProj[0][0], uViewProj[1][0], uViewProj[2][0])),
                        length(vec3(uViewProj[0][1], uViewProj[1][1], uViewProj[2][1])),
                        length(vec3(uViewProj[0][2], uViewProj[1][2], uViewProj[2][2])));
    vCorner = aPosition.xy;
    vDepth = vec2(c.z, r * perUnit.z);
    gl_Position = vec4(c.xy + aPosition.xy * r * perUnit.xy, c.z, 1.0);
}
)GLSL";

// q is the squared distance from the centre in radii, and the root gives how far behind the centre
// the surface lies: at q = 0.36 it is 0.8 of a radius. With a centre depth of 0 and a radius of
// 0.5 in clip space, that makes 0.4, or 0.7 after mapping to 0..1. The slope is taken before the
// discard because derivatives are undefined once a pixel has been discarded, and the max keeps the
// root valid for corner pixels that neighbours still difference against. The small constant still
// pushes the depth back where the slope is zero.
const char* const kDepthSphereFragment = R"GLSL(
in vec2 vCorner;
flat in vec2 vDepth;
void main() {
    float q = dot(vCorner, vCorner);
    float depth = (vDepth.x + vDepth.y * sqrt(max(1.0 - q, 0.0))) * 0.5 + 0.5;
    // What the polygon offset does for mesh casters (a written depth gets none): pushed back by its
    // slope, so the sphere's own lit side near the terminator stays clear of its shadow.
    float slope = fwidth(depth);
    if (q > 1.0) discard;
    gl_FragDepth = clamp(depth + 1.5 * slope + 2.0 / 16777216.0, 0.0, 1.0);
}
)GLSL";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give the corners (0,0),
// (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3) in clip space. The parts beyond 1 are
// clipped, so vHeight runs from 0 at the bottom edge to 1 at the top. Equal z and w put the depth
// at exactly 1.0, so against a buffer cleared to 1 a strict less-than test would reject every
// pixel.
const char* const kBackgroundVertex = R"GLSL(
out float vHeight;
void main() {
    // One triangle covering the screen: (0,0), (2,0), (0,2) in 0..1 screen units.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = p.y;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)GLSL";

// The smoothstep flattens the gradient near both edges: a quarter of the way up, the mix is about
// 0.16 instead of 0.25, while the middle stays at 0.5. Both colours are blended and written as
// given, without the scene's linear conversion, and their alpha is ignored in favour of 1.
const char* const kBackgroundFragment = R"GLSL(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0))), 1.0);
}
)GLSL";

const char* const kSpriteVertex = R"GLSL(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uInvScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uInvScreen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// The vertex colour tints all four channels, so white leaves the texture as it is and an alpha of
// 0.5 halves only the alpha. The colour is not multiplied by alpha here, which leaves that to the
// blend state.
const char* const kSpriteFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)GLSL";

// Plain-colour quads (panels, bars, fades): no texture read, which is most of a blended pixel's
// cost on a software rasteriser.
const char* const kSpriteFlatFragment = R"GLSL(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)GLSL";

} // namespace GlShaderSource
} // namespace eng
