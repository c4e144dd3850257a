/*
 * Holds the GLSL 3.30 sources of the renderer as string constants; nothing here compiles or links
 * them. The mesh vertex stages call SkinPos and SkinNormal without defining them, so a rigid or a
 * skinned prelude has to be inserted after their #version line, which GLSL requires to come first.
 * The lit fragment stage is cut into variants by #ifdef, and its defines belong in that same
 * place. Stages link through the names and types of their in and out variables, so renaming one
 * means changing each stage that pairs with it. The mesh stages share one attribute layout, with
 * the instance data starting at location 5.
 */
#include "engine/render/gl_shaders.hpp"

namespace engine::render::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 5) in vec4 iM0;
layout(location = 6) in vec4 iM1;
layout(location = 7) in vec4 iM2;
layout(location = 8) in vec4 iM3;
layout(location = 9) in vec4 iN0;
layout(location = 10) in vec4 iN1;
layout(location = 11) in vec4 iN2;
layout(location = 12) in vec4 iGlow;
layout(location = 13) in vec4 iFlags;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vGlow;
out vec3 vShadow;
void main() {
  vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(SkinPos(aPos), 1.0);
  vWorld = w.xyz;
  vNormal = mat3(iN0.xyz, iN1.xyz, iN2.xyz) * SkinNormal(aNormal);
  // Where the point falls in the shadow map, pushed along the normal (more at grazing light) so
  // a surface does not shadow itself. The light's projection is orthographic (w = 1) and affine:
  // per vertex is exact.
  vec3 n = normalize(vNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  // A mesh that receives no shadows gets a depth in front of everything: every compare is lit.
  vec4 ls = uLightViewProj * vec4(w.xyz + n * uNormalBias * (1.0 + 2.0 * (1.0 - ndl)), 1.0);
  vShadow = vec3(ls.xy * 0.5 + 0.5, iFlags.x > 0.5 ? ls.z * 0.5 + 0.5 : -1.0);
  vUv = aUv;
  vColor = aColor;
  vGlow = iGlow;
  gl_Position = uViewProj * w;
}
)";

// UNLIT wins over AWAY_FROM_LIGHT, and SOFT_SHADOWS matters only with SHADOWS. Shadow() holds
// depth below 1 so points past the light's far plane still compare as lit against the border.
// Shadow dims the direct light and highlight, never the ambient or emission; step() removes the
// highlight where the surface faces away. The fade lookup leaves out uMainST.zw, so offsetting the
// main texture does not move the pattern. With uFade 0.4 and a burn width of 0.1, noise 0.3 is
// discarded, 0.45 is half burn colour and 0.5 is untouched; the width must be above zero, as
// smoothstep needs distinct edges.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vGlow;
in vec3 vShadow;
out vec4 outColor;
uniform sampler2D uMainTex;
uniform sampler2D uAddTex;
uniform sampler2D uFadeTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec4 uMyColor;
uniform vec4 uEmission;
uniform vec4 uGlowColor;
uniform vec4 uFadeBurnColor;
uniform vec4 uMainST;
uniform vec4 uAddST;
uniform float uShininess;
uniform float uAddLevel;
uniform float uGloss;
uniform float uSpecPower;
uniform float uGlow;
uniform float uFade;
uniform float uFadeBurnWidth;
uniform int uGlowOn;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform vec2 uShadowTexel;

float Shadow() {
#ifdef SHADOWS
  vec3 c = vShadow;
  float z = min(c.z, 0.9999) - uShadowBias;
#ifdef SOFT_SHADOWS
  // Four bilinear compares (each a 2x2 of texels) spread over 4x4 texels: a soft penumbra at a
  // quarter of what a full kernel costs a software rasteriser.
  vec2 o = uShadowTexel * 0.9;
  float s = texture(uShadowMap, vec3(c.xy + vec2(-o.x, -o.y), z)) + texture(uShadowMap, vec3(c.xy + vec2(o.x, -o.y), z)) +
            texture(uShadowMap, vec3(c.xy + vec2(-o.x, o.y), z)) + texture(uShadowMap, vec3(c.xy + vec2(o.x, o.y), z));
  s *= 0.25;
#else
  float s = texture(uShadowMap, vec3(c.xy, z));
#endif
  // Outside the map nothing is known: its border is the far plane, lit.
  return s;
#else
  return 1.0;
#endif
}

void main() {
#ifdef MAIN_TEX
  vec4 base = texture(uMainTex, vUv * uMainST.xy + uMainST.zw) * uColor * vColor;
#else
  vec4 base = uColor * vColor;
#endif
  vec3 albedo = base.rgb;
  float shininess = 0.0;
#ifdef TINT
  shininess = uShininess;
  albedo = mix(albedo, uMyColor.rgb, clamp(uShininess * uMyColor.a * 0.7, 0.0, 1.0));
#endif
#ifdef ADD_TEX
  albedo = mix(albedo, texture(uAddTex, vUv * uAddST.xy + uAddST.zw).rgb, uAddLevel);
#endif
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec3 V = normalize(uCameraPos - vWorld);
#ifdef UNLIT
  vec3 color = albedo;
#elif defined(AWAY_FROM_LIGHT)
  // The triangle faces away from the light: the light adds nothing, nor its highlight.
  vec3 color = albedo * mix(uAmbientGround, uAmbientSky, N.y * 0.5 + 0.5);
#else
  vec3 L = -uLightDir;
  float ndl = max(dot(N, L), 0.0);
  float lit = mix(1.0, Shadow(), uShadowStrength);
  vec3 H = normalize(L + V);
  float gloss = uGloss + shininess * 0.6;
  float specular = pow(max(dot(N, H), 0.0), uSpecPower * (1.0 + shininess * 2.0)) * gloss * step(0.0001, ndl);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, N.y * 0.5 + 0.5);
  vec3 color = albedo * (ambient + uLightColor * (ndl * lit)) + uLightColor * (specular * lit);
#endif
  color += uEmission.rgb + uGlowColor.rgb * (uGlow * float(uGlowOn));
#ifdef FADE
  float n = texture(uFadeTex, vUv * uMainST.xy).r;
  if (n < uFade) discard;
  color = mix(color, uFadeBurnColor.rgb * 1.5, 1.0 - smoothstep(uFade, uFade + uFadeBurnWidth, n));
#endif
#ifndef NO_INNER_GLOW
  // Inner glow of a highlighted object: strongest at the rim, a little over the whole surface.
  float rim = 1.0 - max(dot(N, V), 0.0);
  color += vGlow.rgb * (rim * rim + 0.15);
#endif
  outColor = vec4(color, base.a);
}
)";

// Uses the same uLightViewProj and skinning as the lit vertex stage, so the depths stored here are
// comparable with the vShadow computed there.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 5) in vec4 iM0;
layout(location = 6) in vec4 iM1;
layout(location = 7) in vec4 iM2;
layout(location = 8) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(SkinPos(aPos), 1.0); }
)";

// The cameras' depth-only pass: the position computed as the lit vertex stage computes it, so the
// lit pass after it meets the same depths.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 5) in vec4 iM0;
layout(location = 6) in vec4 iM1;
layout(location = 7) in vec4 iM2;
layout(location = 8) in vec4 iM3;
uniform mat4 uViewProj;
void main() {
  vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(SkinPos(aPos), 1.0);
  gl_Position = uViewProj * w;
}
)";

// Writes no colour: the depth comes from rasterisation alone, so the body can stay empty.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Pushes each vertex outwards on screen by projecting a second point slightly along the normal and
// taking the direction between the two. Normalised device coordinates span 2 units, so a width of
// 3 in a 1200 pixel viewport is 3 * 2 / 1200 = 0.005; multiplying by clip.w cancels the later
// perspective divide. A normal pointing straight along the view has no screen direction and leaves
// the vertex in place, avoiding a division by zero. Vertices sharing a position need the same
// aSmooth, or the outline splits open there.
const char* const kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec3 aSmooth;
layout(location = 5) in vec4 iM0;
layout(location = 6) in vec4 iM1;
layout(location = 7) in vec4 iM2;
layout(location = 8) in vec4 iM3;
layout(location = 9) in vec4 iN0;
layout(location = 10) in vec4 iN1;
layout(location = 11) in vec4 iN2;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
  vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(SkinPos(aPos), 1.0);
  vec3 n = normalize(mat3(iN0.xyz, iN1.xyz, iN2.xyz) * SkinNormal(aSmooth));
  vec4 clip = uViewProj * w;
  vec4 ahead = uViewProj * vec4(w.xyz + n * 0.01, 1.0);
  vec2 dir = ahead.xy / ahead.w - clip.xy / clip.w;
  float len = length(dir);
  dir = len > 1e-6 ? dir / len : vec2(0.0);
  // A constant width in pixels whatever the distance.
  clip.xy += dir * uWidth * 2.0 / uViewport * clip.w;
  gl_Position = clip;
}
)";

// Reads no varyings, so it links with a vertex stage that outputs only a position, such as the
// outline one.
const char* const kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

// Builds a quad facing the camera from its right and up axes. Corners are expected at -0.5 to 0.5,
// which gives texture coordinates from 0 to 1 and makes iPosSize.w the full edge length: size 2
// puts a corner 1 unit out along each axis, provided the axes have unit length.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 p = iPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * iPosSize.w;
  vUv = aCorner + 0.5;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Takes the vUv and vColor that both the particle and the ribbon vertex stages write.
const char* const kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv) * vColor; }
)";

// There is no model matrix, so positions must already be in world space.
const char* const kRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Needs no vertex buffer: vertex IDs 0, 1 and 2 give p = (0,0), (2,0) and (0,2), a single triangle
// reaching from -1 to 3 that covers the screen, with vUv running 0 to 1 across the visible part.
// Depth lands on the far plane.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Same three-vertex triangle as the fullscreen stage. Subtracting the unprojected near point from
// the far one gives the ray without needing the camera position. With z equal to w the sky sits at
// the far plane, so a depth test against a buffer cleared to 1 must accept equal depths.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  // The view ray per corner, interpolated: the fragments only normalise it.
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the colour leave the horizon quickly: at d.y 0.04 the blend is already
// 0.2. Repeated squaring builds the powers 16 and 512, a wide faint halo and a tight disc around
// the light: at s = 0.99 they are about 0.85 and 0.006. uLightDir must have unit length, since
// such powers magnify any error.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uLightDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 outColor;
void main() {
  vec3 d = normalize(vDir);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(d.y)) : mix(uHorizon, uGround, sqrt(-d.y));
  float s = max(dot(d, -uLightDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  float s512 = s16 * s16;
  s512 *= s512;
  s512 *= s512;
  s512 *= s512;
  s512 *= s512;
  c += vec3(1.0, 0.9, 0.7) * (s512 * 2.0 + s16 * 0.15);
  outColor = vec4(c, 1.0);
}
)";

// Style 0 closes a circle towards the centre, with the aspect factor keeping it round. At aspect
// 1.78 maxR is about 1.02, so coverage 0.5 leaves an opening of radius 0.51. Full coverage is
// handled apart because smoothstep would still give 0.5 at the exact centre. Style 1 is a plain
// fade.
const char* const kTransitionFragment = R"(#version 330 core
in vec2 vUv;
uniform float uCoverage;
uniform vec4 uColor;
uniform int uStyle;
uniform float uAspect;
out vec4 outColor;
void main() {
  float covered;
  if (uStyle == 0) {
    vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
    float maxR = length(vec2(uAspect, 1.0) * 0.5);
    float r = (1.0 - uCoverage) * maxR;
    covered = uCoverage >= 1.0 ? 1.0 : smoothstep(r - 0.004, r + 0.004, length(d));
  } else if (uStyle == 1) {
    covered = uCoverage;
  } else {
    float edge = uCoverage * 1.4 - 0.2;
    covered = smoothstep(edge + 0.02, edge - 0.02, vUv.x + (vUv.y - 0.5) * 0.4);
  }
  outColor = vec4(uColor.rgb, uColor.a * covered);
}
)";

// Skinning, put after the #version line of the mesh vertex stages: `SkinPos` and `SkinNormal`
// take a bind-pose position or normal to the posed one (unchanged for a rigid mesh).
const char* const kRigidPrelude = R"(vec3 SkinPos(vec3 p) { return p; }
vec3 SkinNormal(vec3 n) { return n; }
)";

// Blends four bone matrices per vertex. The weights must sum to 1, because the w of the result is
// dropped: a sum of 0.5 would pull the point halfway to the origin. Unused slots need weight 0 and
// still an index below MAX_BONES, as all four are read. aBones is an integer attribute and has to
// be set up with glVertexAttribIPointer. The 40 matrices take 640 of the 1024 vertex uniform
// components OpenGL 3.3 guarantees, which bounds any increase.
const char* const kSkinnedPrelude = R"(#define MAX_BONES 40
layout(location = 14) in uvec4 aBones;
layout(location = 15) in vec4 aWeights;
uniform mat4 uBones[MAX_BONES];
mat4 SkinMatrix() {
  return uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y + uBones[aBones.z] * aWeights.z +
         uBones[aBones.w] * aWeights.w;
}
vec3 SkinPos(vec3 p) { return (SkinMatrix() * vec4(p, 1.0)).xyz; }
vec3 SkinNormal(vec3 n) { return mat3(SkinMatrix()) * n; }
)";

}  // namespace engine::render::shaders
