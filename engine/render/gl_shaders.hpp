#pragma once
// GLSL 3.30 sources of the forward renderer's programs (internal to the render module).
//
// Mesh vertex attributes: 0 position, 1 normal, 2 uv, 3 colour, 4 smoothed normal (outlines).
// Per-instance attributes: 5-8 model matrix, 9-11 normal matrix columns, 12 inner glow,
// 13 flags (x: receives shadows). Skinned meshes add 14 bone indices and 15 bone weights.
namespace engine::render::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kDepthVertex;
extern const char* const kOutlineVertex;
extern const char* const kFlatFragment;
extern const char* const kParticleVertex;
extern const char* const kTexturedFragment;
extern const char* const kRibbonVertex;
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kTransitionFragment;
extern const char* const kRigidPrelude;
extern const char* const kSkinnedPrelude;
constexpr int kMaxBones = 40;  // bones one skinned draw can take (the preludes' MAX_BONES)

}  // namespace engine::render::shaders
