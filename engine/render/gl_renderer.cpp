// The forward renderer on OpenGL 3.3 core.
//
// [SECTION] GPU resources: programs, meshes, textures, render targets
// [SECTION] Frame gathering: one record per live renderer, highlights, culling
// [SECTION] Passes: shadow map, sky, opaque, decals, outlines, transparent, particles, lines
// [SECTION] The frame: cameras in order, then the screen transition
//
// Objects sharing a mesh and a material are drawn in one instanced call; their matrices go
// through one instance buffer filled once per pass. Scenery fixed in place is joined into one
// mesh per material and 16 m cell (kBatchCell). The colour pass is flushed every few
// thousand triangles so a software rasteriser works on the first draws while the rest are sent.
//
// Shadows: the casters the scene marks static, and any other caster once it has lain still a
// while, are kept in a map of their own: a caster that joins is drawn into it, one that leaves
// (moved, removed, another mesh) has its texels cleared and drawn again from the static casters
// that reach them, and the whole map is drawn only when the light or the shadow volume changed.
// Each frame the map's changed texels are copied and only the moving casters are drawn over it.
// A static object that moves is treated as moving until it rests again. The shadow volume is
// fitted with slack round what the camera sees, so it stays put while the camera moves inside it.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/decal.hpp"
#include "engine/render/gl_shaders.hpp"
#include "engine/render/gl_world_canvas.hpp"
#include "engine/render/highlight_effect.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/room_visibility.hpp"
#include "engine/render/screen_transition.hpp"

namespace engine::render {

namespace {

constexpr int kShadowMapSize = 2048;  // texels per side
constexpr uint64_t kSettleFrames = 120;  // frames an unmarked caster rests before it counts as static
constexpr uint64_t kSettleFramesMax = 7680;
// m (and the same in each rotation element): a caster at rest that moves no more than this keeps
// its pose at rest; far under a texel of the shadow map or a pixel on screen.
constexpr float kRestSlack = 1e-4f;
// llvmpipe rasterises what the frame has sent only when it is flushed, so a frame sent whole
// leaves the rasteriser threads idle while the draws are set up and the drawing thread idle
// while they raster. The colour pass is flushed every so often instead, so both run at once;
// the figure weighs a draw's set-up as about a hundred triangles. Other drivers take a few
// extra flushes a frame without cost.
constexpr long kFlushEveryWork = 8000;
constexpr long kWorkPerDraw = 100;
constexpr float kCoarseBelowPx = 40.f;  // radius on screen (or in the shadow map) under which the coarse mesh is drawn
// Scenery batches: opaque objects fixed in place (marked static, never moved) that share a
// material, lie in one cell of this size (m) and have no coarse copy are drawn as one mesh. Each
// draw costs a software rasteriser about as much as a hundred triangles, and the house has
// hundreds of such small pieces.
constexpr float kBatchCell = 16.f;

// ---------------------------------------------------------------------------------------------
// [SECTION] GPU resources

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  GLint At(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    const GLint loc = glGetUniformLocation(id, name);
    locations.emplace(name, loc);
    return loc;
  }
  void Set(const char* n, float v) { glUniform1f(At(n), v); }
  void Set(const char* n, int v) { glUniform1i(At(n), v); }
  void Set(const char* n, glm::vec2 v) { glUniform2fv(At(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, glm::vec3 v) { glUniform3fv(At(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, glm::vec4 v) { glUniform4fv(At(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, const glm::mat4& m) { glUniformMatrix4fv(At(n), 1, GL_FALSE, glm::value_ptr(m)); }
};

GLuint CompileStage(GLenum stage, const char* source, std::string* error) {
  const GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader does not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

std::string AfterVersionLine(const char* source, const char* insert) {
  std::string out = source;
  if (*insert) {
    const size_t eol = out.find('\n');
    out.insert(eol == std::string::npos ? 0 : eol + 1, insert);
  }
  return out;
}

// `defines` go right after the fragment stage's #version line, `vertexPrelude` after the vertex
// stage's (the mesh stages take the skinning prelude there).
bool Link(Program& p, const char* vs, const char* fs, std::string* error, const char* defines = "",
          const char* vertexPrelude = "") {
  const std::string fragment = AfterVersionLine(fs, defines);
  const std::string vertex = AfterVersionLine(vs, vertexPrelude);
  const GLuint v = CompileStage(GL_VERTEX_SHADER, vertex.c_str(), error);
  const GLuint f = v ? CompileStage(GL_FRAGMENT_SHADER, fragment.c_str(), error) : 0;
  if (!v || !f) return false;
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    if (error) *error = std::string("program does not link: ") + log;
    return false;
  }
  return true;
}

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec3 smooth;
};

struct Instance {
  glm::vec4 model[4];
  glm::vec4 normal[3];
  glm::vec4 glow;
  glm::vec4 flags;
};

struct GpuMesh {
  std::weak_ptr<Mesh> owner;  // empty for posed copies
  uint64_t version = 0;
  uint64_t poseVersion = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint skinVbo = 0;  // bone indices and weights of a skinned mesh
  GLsizei indexCount = 0;
  size_t vertexCount = 0;
  uint64_t lastUsed = 0;
  bool instanceAttribs = false;  // its instance attributes read the instance buffer from its start
  // Triangles that face away from the light `awayLight` (every vertex normal turned from it) are
  // put last in the index buffer, from `awayFirst` on: none of their pixels can catch that light.
  glm::vec3 awayLight{0.f};
  GLsizei awayFirst = 0;
};

struct GpuTexture {
  std::weak_ptr<Texture> owner;
  GLuint id = 0;
  uint64_t version = 0;
};

struct GpuTarget {
  std::weak_ptr<RenderTexture> owner;
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// Vertices averaged over every corner at the same place: outlines pushed along these stay
// closed at the hard edges of a box.
std::vector<glm::vec3> SmoothNormals(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals) {
  struct Key {
    int x, y, z;
    bool operator<(const Key& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
  };
  std::map<Key, glm::vec3> sum;
  auto key = [](glm::vec3 p) {
    return Key{static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
               static_cast<int>(std::lround(p.z * 1e4f))};
  };
  for (size_t i = 0; i < positions.size(); ++i) sum[key(positions[i])] += normals[i];
  std::vector<glm::vec3> out(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3 s = sum[key(positions[i])];
    const float len = glm::length(s);
    out[i] = len > 1e-6f ? s / len : normals[i];
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Skinning, GPU side: the bone attributes of a skinned mesh live in a buffer of their own, so
// rigid meshes carry none; the joint matrices are uniforms set per skinned draw.

struct SkinVertex {
  glm::u16vec4 bones;
  glm::vec4 weights;
};

// With the mesh's vertex array bound.
void UploadSkin(GpuMesh& g, const Mesh& m) {
  std::vector<SkinVertex> skin(m.positions.size());
  for (size_t i = 0; i < skin.size(); ++i) skin[i] = {m.boneIndices[i], m.boneWeights[i]};
  if (!g.skinVbo) glGenBuffers(1, &g.skinVbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.skinVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(SkinVertex)), skin.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(14);
  glVertexAttribIPointer(14, 4, GL_UNSIGNED_SHORT, sizeof(SkinVertex),
                         reinterpret_cast<const void*>(offsetof(SkinVertex, bones)));
  glEnableVertexAttribArray(15);
  glVertexAttribPointer(15, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                        reinterpret_cast<const void*>(offsetof(SkinVertex, weights)));
}

// The vertices of `m` as the shaders read them (positions and normals replaced if given).
std::vector<Vertex> VerticesOf(const Mesh& m, const std::vector<glm::vec3>* positions,
                               const std::vector<glm::vec3>* normals) {
  const auto& pos = positions ? *positions : m.positions;
  const auto& nrm = normals ? *normals : m.normals;
  const std::vector<glm::vec3> smooth = SmoothNormals(pos, nrm);
  std::vector<Vertex> verts(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    verts[i] = {pos[i], i < nrm.size() ? nrm[i] : glm::vec3(0, 1, 0), i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.f),
                i < m.colors.size() ? m.colors[i] : glm::vec4(1.f), smooth[i]};
  }
  return verts;
}

void UploadVertices(GpuMesh& g, const std::vector<Vertex>& verts, const std::vector<uint32_t>& indices) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto attr = [](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attr(0, 3, offsetof(Vertex, position));
  attr(1, 3, offsetof(Vertex, normal));
  attr(2, 2, offsetof(Vertex, uv));
  attr(3, 4, offsetof(Vertex, color));
  attr(4, 3, offsetof(Vertex, smooth));
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(indices.size());
  g.vertexCount = verts.size();
}

void UploadMesh(GpuMesh& g, const Mesh& m, const std::vector<glm::vec3>* positions,
                const std::vector<glm::vec3>* normals) {
  UploadVertices(g, VerticesOf(m, positions, normals), m.indices);
  if (m.skinned()) {
    glBindVertexArray(g.vao);
    UploadSkin(g, m);
    glBindVertexArray(0);
  }
  g.version = m.version();
}

void DeleteMesh(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  if (g.skinVbo) glDeleteBuffers(1, &g.skinVbo);
  g = {};
}

struct Plane {
  glm::vec3 n;
  float d;
};

std::array<Plane, 6> FrustumPlanes(const glm::mat4& vp) {
  std::array<Plane, 6> out;
  const glm::mat4 t = glm::transpose(vp);
  const glm::vec4 rows[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (int i = 0; i < 6; ++i) {
    const float len = glm::length(glm::vec3(rows[i]));
    out[static_cast<size_t>(i)] = {glm::vec3(rows[i]) / len, rows[i].w / len};
  }
  return out;
}

bool BoxVisible(const std::array<Plane, 6>& planes, const Bounds& b) {
  const glm::vec3 c = b.center(), e = b.extents();
  for (const Plane& p : planes) {
    const float r = e.x * std::abs(p.n.x) + e.y * std::abs(p.n.y) + e.z * std::abs(p.n.z);
    if (glm::dot(p.n, c) + p.d < -r) return false;
  }
  return true;
}

// Whether an outline shell `widthPx` pixels wide around what lies in `b` can reach a `width` x
// `height` view of `vp`. The shell moves each vertex in front of the camera by at most that many
// pixels across the screen, so the frustum widened by as much holds it; a box reaching behind the
// camera is kept.
bool OutlineMayShow(const glm::mat4& vp, float widthPx, int width, int height, const Bounds& b) {
  const glm::vec4 wRow(vp[0].w, vp[1].w, vp[2].w, vp[3].w);
  const glm::vec3 c = b.center(), e = b.extents();
  const float nearestW = glm::dot(glm::vec3(wRow), c) + wRow.w - glm::dot(glm::abs(glm::vec3(wRow)), e);
  if (nearestW <= 0.f) return true;
  const glm::vec2 grow = 1.f + 2.f * widthPx / glm::vec2(std::max(width, 1), std::max(height, 1));
  glm::mat4 widened = vp;
  for (int col = 0; col < 4; ++col) {
    widened[col].x /= grow.x;
    widened[col].y /= grow.y;
  }
  return BoxVisible(FrustumPlanes(widened), b);
}

// The box round the points an outline shell `widthPx` pixels wide around `b` stands for: the
// shell moves a vertex across the screen at its own depth, by no more than the width, which at
// the box's far side is `reach` metres sideways.
Bounds OutlineReach(const Camera& cam, const glm::mat4& vp, float widthPx, int width, int height, const Bounds& b) {
  const glm::vec4 wRow(vp[0].w, vp[1].w, vp[2].w, vp[3].w);
  const float farthestW =
      glm::dot(glm::vec3(wRow), b.center()) + wRow.w + glm::dot(glm::abs(glm::vec3(wRow)), b.extents());
  const float halfY = cam.orthographic ? cam.orthographicSize
                                       : std::tan(glm::radians(cam.fieldOfView) * 0.5f) * std::max(farthestW, 0.f);
  const float halfX = halfY * cam.aspect();
  const float reach =
      2.f * widthPx *
      std::max(halfX / static_cast<float>(std::max(width, 1)), halfY / static_cast<float>(std::max(height, 1)));
  return {b.min - reach, b.max + reach};
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Frame gathering

uint64_t KeyOf(const Object& o) { return (static_cast<uint64_t>(o.Id().index) << 32) | o.Id().generation; }

// Marked static itself or below an object marked so.
bool MarkedStatic(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().isStatic()) return true;
  return false;
}

struct SceneryBatch;

struct FrameObject {
  MeshRenderer* renderer = nullptr;
  GpuMesh* gpu = nullptr;
  GpuMesh* gpuLow = nullptr;  // the coarse copy, when the mesh has one
  float radius = 0.f;         // m, around the bounds' centre
  float detailRadius = 0.f;   // m: its radius on screen picks the coarse copy
  const std::vector<std::shared_ptr<Material>>* materials = nullptr;
  Instance instance;
  Bounds bounds;
  int layer = 0;
  bool castShadows = true;
  bool isStatic = false;  // drawn into the cached shadow map of the static world
  bool fixedInPlace = false;  // marked static and never moved: it may join a scenery batch
  bool batched = false;       // the colour passes draw it within its scenery batch
  SceneryBatch* batch = nullptr;  // that batch, which also draws it into the static shadows
  HighlightEffect* highlight = nullptr;
  bool skinnedRenderer = false;  // its bones or blend shapes may carry it past its bounds
  int skin = -1;  // index of its joint matrices in the frame's palettes; -1 for a rigid mesh
  int cell = RoomVisibility::kAcross;  // the room it lies in, the outside, or across a room's side
};

// What the renderer remembers of a renderer the scene marks static.
struct StaticState {
  bool marked = false;  // the object or a parent is marked static
  bool moved = false;   // it moved since it was first drawn: its mark no longer counts
  glm::mat4 model{1.f};
  uint64_t stillSince = 0;  // frame its model last changed (or it was first drawn)
  uint64_t settleFrames = 0;  // rest it needs to count as static: doubled each time it moves off
  uint64_t lastSeen = 0;    // frame
};

// The sphere the shadow map covers, kept while what the camera sees stays inside it.
struct ShadowVolume {
  bool valid = false;
  glm::vec3 centre{0.f};
  float radius = 0.f;  // m
  glm::vec3 direction{0.f};
};

struct Caster {
  GpuMesh* mesh;
  const FrameObject* object;
  const SceneryBatch* batch = nullptr;  // when it is a batch of scenery drawn whole
};

// A caster drawn into the static shadow map, as it was drawn.
struct HeldCaster {
  GpuMesh* mesh = nullptr;
  uint64_t stamp = 0;  // its mesh's upload (and a batch's members)
  glm::mat4 model{1.f};
  glm::ivec4 rect{0};  // the texels it can touch (x0, y0, x1, y1)
  uint64_t seen = 0;   // frame it was last among the static casters
};

const glm::ivec4 kWholeShadowMap{0, 0, kShadowMapSize, kShadowMapSize};

// Scenery fixed in place drawn as one mesh in world space (kBatchCell).
struct SceneryBatch {
  uint64_t shadowFrame = 0;     // frame it was last drawn into the static shadow map
  std::vector<size_t> members;  // this frame's, as indices into the frame's objects
  uint64_t signature = 0;       // this frame's members and their meshes, in any order
  uint64_t builtSignature = 0;  // the members the mesh in `gpu` was built from
  GpuMesh gpu;
  FrameObject object;  // what the colour passes draw: the batch's bounds, material, no transform
  uint64_t lastUsed = 0;
  std::vector<uint32_t> indices;  // of `gpu` as built, and its vertex normals: sorted by the light
  std::vector<glm::vec3> normals;
};
// Cell x, cell z, room (or the outside), layer, material, receives shadows, casts shadows.
using BatchKey = std::tuple<int, int, int, int, uintptr_t, bool, bool>;

struct DrawItem {
  const FrameObject* object;
  GpuMesh* gpu;
  const MaterialParams* params;
  uintptr_t materialKey;
  float distance;
  glm::ivec4 scissor;  // px (x, y, width, height): the part of the view its room is seen through
  bool marksOutline = false;  // its visible pixels go into the stencil its outline is drawn around
};

struct Light0 {
  glm::vec3 direction{0.3f, -1.f, 0.4f};
  glm::vec3 color{1.f};
  glm::vec3 ambientSky{0.5f};
  glm::vec3 ambientGround{0.3f};
  bool shadows = false;
  bool soft = true;
  float strength = 0.75f;
  float distance = 30.f;
  float bias = 0.0015f;
  float normalBias = 0.03f;
  glm::mat4 viewProj{1.f};
};

class GlRenderer final : public Renderer {
 public:
  bool Init(std::string* error);
  ~GlRenderer() override;
  const char* name() const override { return "gl"; }
  void Render(World& world, const FrameTarget& target) override;
  bool ReadPixels(const FrameTarget& target, std::vector<uint8_t>& rgba) override;

 private:
  // The GPU copy of the renderer's mesh `full` (or of its coarse copy), posed when the renderer
  // (`skinned` when it is one) is.
  GpuMesh* MeshFor(MeshRenderer& r, SkinnedMeshRenderer* skinned, const std::shared_ptr<Mesh>& full, bool coarse);
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  // The mesh to draw an object with through a camera: the coarse one below a size on screen.
  static GpuMesh* Detail(const FrameObject& o, const Camera& cam, int height);
  GLuint TextureFor(const std::shared_ptr<Texture>& t, const char* fallback);
  GpuTarget* TargetFor(const std::shared_ptr<RenderTexture>& rt);
  void Gather(RenderRegistry& reg);
  // The render textures the materials of the renderers gathered this frame show.
  std::vector<const RenderTexture*> MaterialTextures() const;
  void SetupLight(RenderRegistry& reg, Camera* shadowCamera);
  // [SECTION] Shadows
  // Whether the renderer counts as static; `rest` becomes the pose it is drawn at.
  bool TrackStatic(MeshRenderer& r, const glm::mat4& model, bool* fixedInPlace, glm::mat4* rest);
  void FitShadowVolume(glm::vec3 centre, float radius);
  GpuMesh* ShadowDetail(const FrameObject& o) const;
  void ShadowPass(bool cullMoving);
  // A moving caster's shadow can fall where the main camera sees.
  bool ShadowMayShow(const FrameObject& o) const;
  // The casters drawn into a map; with `clear`, that rect of texels (x0, y0, x1, y1) is cleared
  // first and nothing outside it is touched.
  void DrawCasters(GLuint fbo, std::vector<Caster>& casters, const glm::ivec4* clear);
  // Brings the static map up to date with this frame's static casters; how many were drawn.
  size_t UpdateStaticShadows(const std::vector<Caster>& still);
  glm::ivec4 ShadowRect(const Bounds& b) const;
  void CopyStaticShadows(const std::vector<glm::ivec4>& rects);
  void DrawCamera(Camera& cam, RenderRegistry& reg, GLuint fbo, int width, int height);
  void StampOverlayOpaque(int height);
  bool UnderOverlayOpaque(const FrameObject& o, int height) const;
  void DrawSky(Camera& cam);
  void DrawItems(std::vector<DrawItem>& items, bool transparent, const glm::mat4& viewProj, glm::vec3 cameraPos);
  // The sorted opaque items' depth alone, from the instances DrawItems uploaded.
  void DrawDepth(const std::vector<DrawItem>& items, const glm::mat4& viewProj);
  // Lit programs by feature: a software rasteriser runs every line of a shader on every pixel
  // whatever its branches say, so each feature a material does not use is compiled out.
  enum Variant : uint32_t {
    kFade = 1,
    kAddTex = 2,
    kTint = 4,
    kUnlit = 8,
    kShadows = 16,
    kSoftShadows = 32,
    kSkinned = 64,
    kMainTex = 128,
    kAway = 256,    // triangles facing away from the light: ambient alone, no shadow lookup
    kNoGlow = 512,  // no instance of the draw has an inner glow
  };
  uint32_t VariantOf(const MaterialParams& p) const;
  Program* LitProgram(uint32_t variant);
  void ApplyMaterial(const MaterialParams& p, bool skinned = false, bool away = false, bool glow = true);
  void ApplyLightUniforms(glm::vec3 cameraPos, const glm::mat4& viewProj);
  void SetLightUniforms(Program& lit);
  void BindInstances(GpuMesh& mesh, size_t first);
  // One instanced draw of the bound mesh (or of `count` indices from `first`), counted in the
  // frame's totals and in `pass` if given.
  void DrawInstanced(const GpuMesh& mesh, size_t instances, PassStats* pass, GLsizei first = 0, GLsizei count = -1);
  void DrawDecals(RenderRegistry& reg, Camera& cam, const glm::mat4& viewProj, glm::vec3 cameraPos);
  void DrawOutlines(Camera& cam, const glm::mat4& viewProj, int width, int height);
  // Some of the object's outline can show in the camera's `width` x `height` view.
  bool OutlineShows(const FrameObject& o, const Camera& cam, const glm::mat4& viewProj, int width, int height) const;
  void DrawParticles(RenderRegistry& reg, Camera& cam, const glm::mat4& viewProj);
  void DrawLines(RenderRegistry& reg, Camera& cam, const glm::mat4& viewProj);
  void DrawTransitions(RenderRegistry& reg, int width, int height);
  void UploadInstances(const std::vector<Instance>& instances);
  void CollectGarbage();
  void GatherBatches();
  void BuildBatch(SceneryBatch& b);
  // Puts the batch's triangles that face away from this frame's light last in its index buffer.
  void SortByLight(SceneryBatch& b);
  // Skinning: the frame's joint matrices of a skinned renderer, and their upload before its draw.
  void GatherSkin(FrameObject& o, SkinnedMeshRenderer& r);
  void UploadBones(Program& p, int skin);

  std::vector<std::vector<glm::mat4>> skinPalettes_;  // per skinned object of the frame
  size_t skinCount_ = 0;                              // palettes in use this frame
  Program shadowSkinned_, outlineSkinned_;
  Program depth_, depthSkinned_;
  bool depthPrepass_ = false;  // opaque draws lay down depth alone first
  Program shadow_, outline_, particle_, ribbon_, sky_, transition_;
  std::map<uint32_t, Program> lit_;
  Program* boundLit_ = nullptr;
  uint64_t lightStamp_ = 0;  // bumped per camera; a lit program re-reads the light when it differs
  std::map<const Program*, uint64_t> programLightStamp_;
  glm::vec3 cameraPos_{0.f};
  glm::mat4 viewProj_{1.f};
  std::string initError_;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  bool baseInstance_ = false;  // draws can start at an instance (GL 4.2 or ARB_base_instance)
  GLuint firstInstance_ = 0;   // the instance the next draw starts at
  long unflushedWork_ = 0;     // colour-pass work sent since the last flush (kFlushEveryWork)
  GLuint quadVao_ = 0, quadVbo_ = 0, particleVbo_ = 0;
  GLuint ribbonVao_ = 0, ribbonVbo_ = 0, ribbonIbo_ = 0;
  GlWorldCanvasPass worldCanvasPass_;
  WorldCanvasBatch worldCanvasBatch_;
  GLuint emptyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  GLuint staticFbo_ = 0, staticTex_ = 0;  // the static casters alone
  GLuint sampledShadowTex_ = 0;            // the map the lit passes read this frame
  std::unordered_map<uint64_t, StaticState> statics_;  // by renderer id
  std::map<BatchKey, SceneryBatch> batches_;
  ShadowVolume volume_;
  bool staticValid_ = false;
  bool shadowHoldsStatic_ = false;       // shadowTex_ is the static map but for movingRects_ and staticChanged_
  std::vector<glm::ivec4> movingRects_;  // texels (x0, y0, x1, y1) the moving casters drew over
  std::vector<glm::ivec4> staticChanged_;          // texels of the static map changed since shadowTex_ last took it
  std::unordered_map<uint64_t, HeldCaster> held_;  // what the static map holds, by renderer or batch
  glm::mat4 staticViewProj_{0.f};
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuMesh> posed_;  // by renderer object id
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::unordered_map<const RenderTexture*, GpuTarget> targets_;
  std::vector<FrameObject> objects_;
  RoomVisibility rooms_;               // this frame's rooms and portals, flooded from the camera being drawn
  float sceneMinY_ = 0.f;              // m, the lowest point of anything drawn this frame
  glm::ivec4 viewport_{0};             // px (x, y, width, height) of the camera being drawn
  const std::vector<PixelBox>* overlayOpaque_ = nullptr;  // while the screen cameras are drawn
  std::array<Plane, 6> mainPlanes_{};  // the main camera's frustum, for the moving casters
  std::unordered_map<const MeshRenderer*, HighlightEffect*> highlighted_;
  // The outlined objects whose opaque draws marked the stencil, in the camera being drawn.
  std::vector<const FrameObject*> outlineMarked_;
  std::vector<Instance> instances_;
  Light0 light_;
  uint64_t frame_ = 0;
  std::shared_ptr<Mesh> decalQuad_;
};

bool GlRenderer::Init(std::string* error) {
  using namespace shaders;
  if (!LitProgram(kShadows | kSoftShadows) || !LitProgram(kFade | kAddTex | kTint | kShadows | kSoftShadows | kMainTex)) {
    if (error) *error = initError_;
    return false;
  }
  if (!Link(shadow_, kShadowVertex, kShadowFragment, error, "", kRigidPrelude) ||
      !Link(outline_, kOutlineVertex, kFlatFragment, error, "", kRigidPrelude) ||
      !Link(shadowSkinned_, kShadowVertex, kShadowFragment, error, "", kSkinnedPrelude) ||
      !Link(depth_, kDepthVertex, kShadowFragment, error, "", kRigidPrelude) ||
      !Link(depthSkinned_, kDepthVertex, kShadowFragment, error, "", kSkinnedPrelude) ||
      !Link(outlineSkinned_, kOutlineVertex, kFlatFragment, error, "", kSkinnedPrelude) ||
      !Link(particle_, kParticleVertex, kTexturedFragment, error) ||
      !Link(ribbon_, kRibbonVertex, kTexturedFragment, error) || !Link(sky_, kSkyVertex, kSkyFragment, error) ||
      !Link(transition_, kFullscreenVertex, kTransitionFragment, error) || !worldCanvasPass_.Init(error))
    return false;
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
  baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
  if (const char* prepass = std::getenv("LARKWOOD_DEPTH_PREPASS")) depthPrepass_ = std::string(prepass) == "1";

  // One corner quad for particles; their positions, sizes and colours come per instance.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(16));
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &ribbonVao_);
  glGenBuffers(1, &ribbonVbo_);
  glGenBuffers(1, &ribbonIbo_);
  glBindVertexArray(ribbonVao_);
  glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ribbonIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void*>(20));
  glBindVertexArray(0);

  const auto depthTarget = [](GLuint& fbo, GLuint& tex) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map's edge a lookup reads the far plane: lit.
    const float far[] = {1.f, 1.f, 1.f, 1.f};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
  };
  const bool complete = depthTarget(shadowFbo_, shadowTex_) && depthTarget(staticFbo_, staticTex_);
  sampledShadowTex_ = shadowTex_;
  if (!complete) {
    if (error) *error = "the shadow map framebuffer is incomplete";
    return false;
  }
  decalQuad_ = MakeQuad(1.f);
  // A software rasteriser builds the code that makes a texture's mipmaps when it first makes any:
  // here, at start, rather than in the first frame that shows the scenes' textures.
  GLuint warm = 0;
  glGenTextures(1, &warm);
  glBindTexture(GL_TEXTURE_2D, warm);
  const uint8_t texels[4 * 4 * 4] = {};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &warm);
  return true;
}

GlRenderer::~GlRenderer() {
  for (auto& [k, g] : meshes_) DeleteMesh(g);
  for (auto& [k, g] : posed_) DeleteMesh(g);
  for (auto& [k, b] : batches_) DeleteMesh(b.gpu);
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    if (auto rt = t.owner.lock()) rt->SetNativeHandle(0);
  }
  for (auto& [k, p] : lit_)
    if (p.id) glDeleteProgram(p.id);
  for (Program* p : {&shadow_, &outline_, &shadowSkinned_, &outlineSkinned_, &depth_, &depthSkinned_, &particle_,
                     &ribbon_, &sky_, &transition_})
    if (p->id) glDeleteProgram(p->id);
  GLuint buffers[] = {instanceVbo_, quadVbo_, particleVbo_, ribbonVbo_, ribbonIbo_};
  glDeleteBuffers(5, buffers);
  GLuint vaos[] = {quadVao_, ribbonVao_, emptyVao_};
  glDeleteVertexArrays(3, vaos);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
  glDeleteFramebuffers(1, &staticFbo_);
  glDeleteTextures(1, &staticTex_);
}

GpuMesh* GlRenderer::MeshFor(MeshRenderer& r, SkinnedMeshRenderer* skinned, const std::shared_ptr<Mesh>& full,
                             bool coarse) {
  const std::shared_ptr<Mesh>& mesh = coarse ? full->lowDetail : full;
  if (!mesh || mesh->indices.empty()) return nullptr;
  if (skinned && skinned->posed() && !mesh->blendShapes.empty()) {
    // A posed mesh is this renderer's own copy (one per level of detail), re-posed when a
    // weight or the mesh changes.
    const uint64_t key = KeyOf(r) ^ (coarse ? 1ull << 63 : 0ull);
    GpuMesh& g = posed_[key];
    if (g.poseVersion != skinned->poseVersion() || g.version != mesh->version() || !g.vao) {
      std::vector<glm::vec3> p, n;
      mesh->ApplyBlendShapes(skinned->blendShapeWeights, p, n);
      UploadMesh(g, *mesh, &p, &n);
      g.poseVersion = skinned->poseVersion();
    }
    g.lastUsed = frame_;
    return &g;
  }
  return Upload(mesh);
}

GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // Kept at this address while its owner lives, the copy is of `mesh` unless that owner is gone.
  if (g.owner.expired() || g.version != mesh->version() || !g.vao) {
    UploadMesh(g, *mesh, nullptr, nullptr);
    g.owner = mesh;
  }
  g.lastUsed = frame_;
  return &g;
}

GpuMesh* GlRenderer::Detail(const FrameObject& o, const Camera& cam, int height) {
  if (!o.gpuLow) return o.gpu;
  const float distance = std::max(0.01f, glm::length(o.bounds.center() - cam.transform().position()));
  const float pixelsPerMetre = cam.orthographic ? static_cast<float>(height) * 0.5f / cam.orthographicSize
                                                : static_cast<float>(height) * 0.5f /
                                                      (std::tan(glm::radians(cam.fieldOfView) * 0.5f) * distance);
  return o.detailRadius * pixelsPerMetre < kCoarseBelowPx ? o.gpuLow : o.gpu;
}

GLuint GlRenderer::TextureFor(const std::shared_ptr<Texture>& tex, const char* fallback) {
  std::shared_ptr<Texture> t = tex ? tex : Texture::Get(fallback);
  if (!t) return 0;
  GpuTexture& g = textures_[t.get()];
  if (g.id && g.owner.lock() == t && g.version == t->version) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.owner = t;
  g.version = t->version;
  t->Realize();
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Bilinear within the nearest mip: half the fetches of trilinear, which a software
  // rasteriser feels on every pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->filter ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filter ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

GpuTarget* GlRenderer::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
  GpuTarget& t = targets_[rt.get()];
  if (t.fbo && t.owner.lock() == rt && t.width == rt->width() && t.height == rt->height()) return &t;
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  t.owner = rt;
  t.width = rt->width();
  t.height = rt->height();
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
  // A material may ask for the texture in the middle of a pass: come back to that pass's target.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log().error("render texture \"{}\" cannot be drawn into", rt->name());
  } else {
    // Black until a camera draws into it, never whatever the memory held.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  rt->SetNativeHandle(t.color);
  return &t;
}

void GlRenderer::CollectGarbage() {
  // Every few seconds, drop GPU copies of meshes and poses nobody drew for a while.
  if (frame_ % 300 != 0) return;
  for (auto* cache : {&meshes_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      if (it->second.owner.expired() || frame_ - it->second.lastUsed > 600) {
        DeleteMesh(it->second);
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = posed_.begin(); it != posed_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      DeleteMesh(it->second);
      it = posed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = statics_.begin(); it != statics_.end();)
    it = frame_ - it->second.lastSeen > 600 ? statics_.erase(it) : std::next(it);
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      DeleteMesh(it->second.gpu);
      it = batches_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::Gather(RenderRegistry& reg) {
  highlighted_.clear();
  for (HighlightEffect* h : reg.highlights) {
    if (!h->showing()) continue;
    for (MeshRenderer* r : h->gameObject().GetComponentsInChildren<MeshRenderer>()) highlighted_[r] = h;
  }
  objects_.clear();
  objects_.reserve(reg.renderers.size());
  skinCount_ = 0;
  rooms_.Build(reg);
  sceneMinY_ = 1e30f;
  for (MeshRenderer* r : reg.renderers) {
    auto* filter = r->GetComponent<MeshFilter>();
    if (!filter) continue;
    const std::shared_ptr<Mesh>& full = filter->sharedMesh();
    if (!full) continue;
    auto* skinned = ComponentAs<SkinnedMeshRenderer>(r);
    GpuMesh* gpu = MeshFor(*r, skinned, full, false);
    if (!gpu) continue;
    FrameObject o;
    o.renderer = r;
    o.gpu = gpu;
    o.materials = &r->sharedMaterials();
    const glm::mat4 m = r->transform().localToWorldMatrix();
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (int i = 0; i < 4; ++i) o.instance.model[i] = m[i];
    for (int i = 0; i < 3; ++i) o.instance.normal[i] = glm::vec4(n[i], 0.f);
    o.instance.glow = glm::vec4(0.f);
    o.instance.flags = glm::vec4(r->receiveShadows ? 1.f : 0.f, 0.f, 0.f, 0.f);
    if (auto it = highlighted_.find(r); it != highlighted_.end()) {
      o.highlight = it->second;
      o.instance.glow =
          glm::vec4(glm::vec3(it->second->innerGlowColor) * std::clamp(it->second->innerGlow, 0.f, 4.f), 0.f);
    }
    o.bounds = full->bounds().Transformed(m);
    o.radius = glm::length(o.bounds.extents());
    {
      const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
      const float own = full->detailRadius;
      o.detailRadius = own > 0.f ? own * scale : o.radius;
    }
    if (full->lowDetail) o.gpuLow = MeshFor(*r, skinned, full, true);
    o.layer = r->gameObject().layer();
    o.castShadows = r->castShadows;
    o.skinnedRenderer = skinned != nullptr;
    if (skinned && skinned->skinned()) GatherSkin(o, *skinned);
    // A skinned body draws its coarse copy only when that copy carries the skin too; it never
    // joins the cached static shadows, since its bones move it without its object moving.
    if (o.skin >= 0 && o.gpuLow && full->lowDetail->boneIndices.empty()) o.gpuLow = nullptr;
    glm::mat4 rest = m;
    o.isStatic = o.skin < 0 && TrackStatic(*r, m, &o.fixedInPlace, &rest);
    if (rest != m) {
      const glm::mat3 restNormal = glm::transpose(glm::inverse(glm::mat3(rest)));
      for (int i = 0; i < 4; ++i) o.instance.model[i] = rest[i];
      for (int i = 0; i < 3; ++i) o.instance.normal[i] = glm::vec4(restNormal[i], 0.f);
      o.bounds = full->bounds().Transformed(rest);
    }
    o.fixedInPlace = o.fixedInPlace && o.skin < 0 && !skinned;
    o.cell = rooms_.CellOf(o.bounds);
    sceneMinY_ = std::min(sceneMinY_, o.bounds.min.y);
    objects_.push_back(o);
  }
  GatherBatches();
}

std::vector<const RenderTexture*> GlRenderer::MaterialTextures() const {
  std::vector<const RenderTexture*> shown;
  for (const FrameObject& o : objects_)
    for (const auto& m : *o.materials)
      if (const RenderTexture* rt = m ? m->params().mainRenderTexture.get() : nullptr)
        if (std::find(shown.begin(), shown.end(), rt) == shown.end()) shown.push_back(rt);
  return shown;
}

void GlRenderer::GatherBatches() {
  for (auto& [key, b] : batches_) {
    b.members.clear();
    b.signature = 0;
  }
  for (size_t i = 0; i < objects_.size(); ++i) {
    const FrameObject& o = objects_[i];
    if (!o.fixedInPlace || o.gpuLow || o.highlight || o.materials->size() != 1) continue;
    const Material* material = (*o.materials)[0].get();
    if (!material || material->params().transparent) continue;
    const glm::vec3 c = o.bounds.center();
    const BatchKey key{static_cast<int>(std::floor(c.x / kBatchCell)),
                       static_cast<int>(std::floor(c.z / kBatchCell)),
                       o.cell,
                       o.layer,
                       reinterpret_cast<uintptr_t>(material),
                       o.instance.flags.x > 0.5f,
                       o.castShadows};
    SceneryBatch& b = batches_[key];
    b.members.push_back(i);
    const uint64_t h = KeyOf(*o.renderer) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(o.gpu) ^
                       (o.gpu->version << 20);
    b.signature += h * 0xBF58476D1CE4E5B9ull + (h >> 29);
  }
  for (auto& [key, b] : batches_) {
    if (b.members.size() < 2) continue;  // a lone piece is drawn as itself
    if (b.signature != b.builtSignature || !b.gpu.vao) BuildBatch(b);
    for (size_t i : b.members) {
      objects_[i].batched = true;
      objects_[i].batch = &b;
    }
    const FrameObject& first = objects_[b.members.front()];
    b.object.renderer = first.renderer;
    b.object.materials = first.materials;
    b.lastUsed = frame_;
  }
}

// The members' meshes moved into world space and joined into one.
void GlRenderer::BuildBatch(SceneryBatch& b) {
  std::vector<Vertex> verts;
  std::vector<uint32_t>& indices = b.indices;
  indices.clear();
  b.normals.clear();
  Bounds bounds = objects_[b.members.front()].bounds;
  for (size_t i : b.members) {
    const FrameObject& o = objects_[i];
    const Mesh& mesh = *o.renderer->mesh();
    const glm::mat4 model(o.instance.model[0], o.instance.model[1], o.instance.model[2], o.instance.model[3]);
    const glm::mat3 normal(glm::vec3(o.instance.normal[0]), glm::vec3(o.instance.normal[1]),
                           glm::vec3(o.instance.normal[2]));
    const auto base = static_cast<uint32_t>(verts.size());
    for (Vertex v : VerticesOf(mesh, nullptr, nullptr)) {
      v.position = glm::vec3(model * glm::vec4(v.position, 1.f));
      v.normal = glm::normalize(normal * v.normal);
      v.smooth = glm::normalize(normal * v.smooth);
      verts.push_back(v);
      b.normals.push_back(v.normal);
    }
    for (uint32_t index : mesh.indices) indices.push_back(base + index);
    bounds.min = glm::min(bounds.min, o.bounds.min);
    bounds.max = glm::max(bounds.max, o.bounds.max);
  }
  UploadVertices(b.gpu, verts, indices);
  b.gpu.awayLight = glm::vec3(0.f);
  b.builtSignature = b.signature;
  FrameObject& o = b.object;
  o = {};
  o.gpu = &b.gpu;
  o.bounds = bounds;
  // Among the draws a batch takes its place by its centre: its pieces lie all over its cell, and
  // by its far side most of the scenery would be left to the end of the pass (measured slower).
  o.radius = 0.f;
  o.detailRadius = glm::length(bounds.extents());
  o.layer = objects_[b.members.front()].layer;
  o.cell = objects_[b.members.front()].cell;
  o.instance.model[0] = {1.f, 0.f, 0.f, 0.f};
  o.instance.model[1] = {0.f, 1.f, 0.f, 0.f};
  o.instance.model[2] = {0.f, 0.f, 1.f, 0.f};
  o.instance.model[3] = {0.f, 0.f, 0.f, 1.f};
  for (int i = 0; i < 3; ++i) o.instance.normal[i] = glm::vec4(glm::vec3(o.instance.model[i]), 0.f);
  o.instance.glow = glm::vec4(0.f);
  o.instance.flags = objects_[b.members.front()].instance.flags;
}

void GlRenderer::SortByLight(SceneryBatch& b) {
  // A triangle whose every vertex normal turns from the light has no pixel it reaches (the
  // normals interpolate between them, and a one-sided face is seen from its front only). The
  // margin keeps faces edge-on to the light, and rounding, with the lit ones.
  constexpr float kAwayBelow = -1e-3f;
  const glm::vec3 towards = -light_.direction;
  std::vector<uint32_t> lit, away;
  lit.reserve(b.indices.size());
  for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
    const uint32_t* tri = &b.indices[t];
    const bool turned = glm::dot(b.normals[tri[0]], towards) < kAwayBelow &&
                        glm::dot(b.normals[tri[1]], towards) < kAwayBelow &&
                        glm::dot(b.normals[tri[2]], towards) < kAwayBelow;
    (turned ? away : lit).insert((turned ? away : lit).end(), tri, tri + 3);
  }
  b.gpu.awayFirst = static_cast<GLsizei>(lit.size());
  b.gpu.awayLight = light_.direction;
  lit.insert(lit.end(), away.begin(), away.end());
  glBindVertexArray(b.gpu.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.gpu.ibo);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(lit.size() * sizeof(uint32_t)), lit.data());
  glBindVertexArray(0);
}

// Skinning, frame side: one palette of joint matrices per skinned object, kept between frames
// so the vectors are not reallocated.
void GlRenderer::GatherSkin(FrameObject& o, SkinnedMeshRenderer& r) {
  if (skinCount_ == skinPalettes_.size()) skinPalettes_.emplace_back();
  std::vector<glm::mat4>& palette = skinPalettes_[skinCount_];
  r.ComputeJointMatrices(palette);
  if (palette.size() > static_cast<size_t>(shaders::kMaxBones)) return;  // the loader refuses such skins
  o.skin = static_cast<int>(skinCount_++);
  o.bounds = r.skinnedWorldBounds();
  o.radius = glm::length(o.bounds.extents());
}

void GlRenderer::UploadBones(Program& p, int skin) {
  const std::vector<glm::mat4>& palette = skinPalettes_[static_cast<size_t>(skin)];
  glUniformMatrix4fv(p.At("uBones"), static_cast<GLsizei>(palette.size()), GL_FALSE, glm::value_ptr(palette[0]));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Passes

void GlRenderer::SetupLight(RenderRegistry& reg, Camera* shadowCamera) {
  light_ = {};
  Light* l = nullptr;
  for (Light* candidate : reg.lights)
    if (candidate->enabled()) {
      l = candidate;
      break;
    }
  if (!l) {
    light_.direction = glm::normalize(glm::vec3(0.3f, -1.f, 0.4f));
    light_.color = glm::vec3(0.6f);
    return;
  }
  light_.direction = l->direction();
  light_.color = glm::vec3(l->color) * l->intensity;
  light_.ambientSky = glm::vec3(l->ambientSky);
  light_.ambientGround = glm::vec3(l->ambientGround);
  light_.shadows = l->shadows != LightShadows::None && shadowCamera;
  light_.soft = l->shadows == LightShadows::Soft;
  light_.strength = std::clamp(l->shadowStrength, 0.f, 1.f);
  light_.distance = std::max(1.f, l->shadowDistance);
  light_.bias = l->shadowBias;
  light_.normalBias = l->shadowNormalBias;
  if (!light_.shadows) return;

  // Cover the slice of the camera's view out to the shadow distance with a sphere, so the map
  // does not swim as the camera turns; texel snapping keeps it from shimmering as it moves.
  Camera& cam = *shadowCamera;
  const float far = std::min(cam.farClipPlane, light_.distance);
  const glm::mat4 invView = glm::inverse(cam.viewMatrix());
  const float tanY = std::tan(glm::radians(cam.fieldOfView) * 0.5f), tanX = tanY * cam.aspect();
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {cam.nearClipPlane, far})
    for (float sy : {-1.f, 1.f})
      for (float sx : {-1.f, 1.f}) corners[k++] = glm::vec3(invView * glm::vec4(sx * tanX * d, sy * tanY * d, -d, 1.f));
  glm::vec3 needCentre(0.f);
  for (const glm::vec3& c : corners) needCentre += c / 8.f;
  float needRadius = 0.f;
  for (const glm::vec3& c : corners) needRadius = std::max(needRadius, glm::length(c - needCentre));
  FitShadowVolume(needCentre, needRadius);
  const glm::vec3 centre = volume_.centre;
  const float radius = volume_.radius;
  const glm::vec3 dir = light_.direction;
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(centre - dir * (radius + 40.f), centre, up);
  const float texel = 2.f * radius / static_cast<float>(kShadowMapSize);
  glm::vec4 origin = view * glm::vec4(centre, 1.f);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1.f), glm::vec3(snapped - glm::vec2(origin), 0.f)) * view;
  const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2.f * radius + 80.f);
  light_.viewProj = proj * view;
}

void GlRenderer::UploadInstances(const std::vector<Instance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = instances.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void GlRenderer::BindInstances(GpuMesh& mesh, size_t first) {
  glBindVertexArray(mesh.vao);
  if (baseInstance_) {
    // The draw starts at its first instance: the attributes are set once per mesh.
    firstInstance_ = static_cast<GLuint>(first);
    if (mesh.instanceAttribs) return;
    mesh.instanceAttribs = true;
    first = 0;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = first * sizeof(Instance);
  for (GLuint i = 0; i < 9; ++i) {
    const GLuint loc = 5 + i;
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + i * 16));
    glVertexAttribDivisor(loc, 1);
  }
}

void GlRenderer::DrawInstanced(const GpuMesh& mesh, size_t instances, PassStats* pass, GLsizei first, GLsizei count) {
  if (count < 0) count = mesh.indexCount - first;
  const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t));
  if (baseInstance_)
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, static_cast<GLsizei>(instances),
                                        firstInstance_);
  else
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, static_cast<GLsizei>(instances));
  const long triangles = static_cast<long>(instances) * (count / 3);
  ++stats_.drawCalls;
  stats_.triangles += triangles;
  if (pass) {
    ++pass->drawCalls;
    pass->triangles += triangles;
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Shadows

// Two poses no further apart than a hair: every element within kRestSlack.
bool WithinRestSlack(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k)
      if (std::abs(a[c][k] - b[c][k]) > kRestSlack) return false;
  return true;
}

bool GlRenderer::TrackStatic(MeshRenderer& r, const glm::mat4& model, bool* fixedInPlace, glm::mat4* rest) {
  auto [it, added] = statics_.try_emplace(KeyOf(r));
  StaticState& st = it->second;
  if (added) {
    st.marked = MarkedStatic(r.gameObject());
    st.model = model;
    st.stillSince = frame_;
    st.settleFrames = kSettleFrames;
  }
  st.lastSeen = frame_;
  const bool atRest = (st.marked && !st.moved) || frame_ - st.stillSince >= st.settleFrames;
  if (model != st.model && atRest && WithinRestSlack(model, st.model)) {
    // A caster at rest that shifts by a hair (a body woken and asleep again, a door frame turned
    // back by as much as its door turns) stays at rest, drawn where it lay.
    *rest = st.model;
  } else if (model != st.model) {
    // Each time a settled caster moves off, the map is drawn again; one that keeps doing so
    // (a pet that naps and wakes) must rest longer before it joins again.
    if ((st.moved || !st.marked) && frame_ - st.stillSince >= st.settleFrames)
      st.settleFrames = std::min(st.settleFrames * 2, kSettleFramesMax);
    st.model = model;
    st.stillSince = frame_;
    st.moved = true;
  }
  *fixedInPlace = st.marked && !st.moved;
  if (st.marked && !st.moved) return true;
  // Anything else joins the cached map once it has rested a while: props lying about cost the
  // moving casters' draw nothing until they are picked up or pushed.
  return frame_ - st.stillSince >= st.settleFrames;
}

void GlRenderer::FitShadowVolume(glm::vec3 centre, float radius) {
  // Kept while the sphere the camera needs lies inside it and it is not far too big for it; a
  // new one gets a quarter more room so the camera can move before it must be fitted again.
  const bool inside = glm::length(centre - volume_.centre) + radius <= volume_.radius;
  const bool fits = inside && radius >= volume_.radius * 0.6f && volume_.direction == light_.direction;
  if (volume_.valid && fits) return;
  volume_.valid = true;
  volume_.centre = glm::round(centre);
  volume_.radius = std::ceil(radius * 1.25f + 1.f);
  volume_.direction = light_.direction;
}

// The coarse mesh where an object covers few texels of the shadow map: the same switch as the
// cameras', on the map's scale. It depends on the volume alone, so the static map stays valid
// while the camera moves.
GpuMesh* GlRenderer::ShadowDetail(const FrameObject& o) const {
  if (!o.gpuLow) return o.gpu;
  const float texelsPerMetre = static_cast<float>(kShadowMapSize) / (2.f * std::max(volume_.radius, 0.01f));
  return o.detailRadius * texelsPerMetre < kCoarseBelowPx ? o.gpuLow : o.gpu;
}

bool GlRenderer::ShadowMayShow(const FrameObject& o) const {
  // The shadow runs from the caster along the light down to the lowest thing drawn: the box
  // swept so (and a margin for the filter) holds every point it can darken.
  const glm::vec3 d = light_.direction;
  if (d.y > -0.1f) return true;
  const auto swept = [&](float floor, float margin) {
    const float drop = std::max(0.f, o.bounds.max.y - floor) / -d.y;
    return Bounds{glm::min(o.bounds.min, o.bounds.min + d * drop) - margin,
                  glm::max(o.bounds.max, o.bounds.max + d * drop) + margin};
  };
  const Bounds reach = swept(sceneMinY_, 0.5f);
  if (!BoxVisible(mainPlanes_, reach)) return false;
  // Behind the house from the main camera, a shadow that stays outside the rooms is hidden too.
  if (o.cell == rooms_.outside()) return rooms_.CellOf(reach) != o.cell || !rooms_.HouseHides(o.cell, reach);
  // Inside a room the main camera does not see, a shadow that stays in the room is not seen either.
  if (o.cell == RoomVisibility::kAcross || rooms_.CellVisible(o.cell)) return true;
  return rooms_.CellOf(swept(rooms_.Room(o.cell).min.y, 0.01f)) != o.cell;
}

void GlRenderer::ShadowPass(bool cullMoving) {
  sampledShadowTex_ = shadowTex_;
  if (!light_.shadows) return;
  std::vector<Caster> still, moving;
  const auto planes = FrustumPlanes(light_.viewProj);
  for (const FrameObject& o : objects_) {
    if (!o.castShadows || !BoxVisible(planes, o.bounds)) continue;
    GpuMesh* mesh = ShadowDetail(o);
    if (o.isStatic) {
      SceneryBatch* b = o.batch;
      if (!b) {
        still.push_back({mesh, &o});
      } else if (b->shadowFrame != frame_) {
        // Scenery in a batch is drawn with its batch, once.
        b->shadowFrame = frame_;
        still.push_back({&b->gpu, &b->object, b});
      }
    } else if (cullMoving && !ShadowMayShow(o)) {
      ++stats_.shadowCastersCulled;
    } else {
      moving.push_back({mesh, &o});
    }
  }
  const size_t staticDrawn = UpdateStaticShadows(still);
  stats_.shadowCasters = static_cast<int>(moving.size() + staticDrawn);
  if (moving.empty()) {
    sampledShadowTex_ = staticTex_;
    if (staticChanged_.size() > 64) shadowHoldsStatic_ = false;  // copied whole when next needed
    return;
  }
  // The map of the moving casters starts as the static one: copied whole after a redraw, else
  // where last frame's moving casters drew and where the static map changed since the last copy.
  if (!shadowHoldsStatic_) {
    CopyStaticShadows({glm::ivec4(0, 0, kShadowMapSize, kShadowMapSize)});
    shadowHoldsStatic_ = true;
  } else {
    movingRects_.insert(movingRects_.end(), staticChanged_.begin(), staticChanged_.end());
    CopyStaticShadows(movingRects_);
  }
  staticChanged_.clear();
  movingRects_.clear();
  for (const Caster& c : moving) movingRects_.push_back(ShadowRect(c.object->bounds));
  DrawCasters(shadowFbo_, moving, nullptr);
}

// A depth map keeps the nearest of whatever is drawn into it, in any order, so a caster that
// joins is drawn over the map as it stands; where one left, its texels are cleared and drawn
// again from the static casters that reach them. The whole map is drawn only when the light's
// view changed.
size_t GlRenderer::UpdateStaticShadows(const std::vector<Caster>& still) {
  const auto keyOf = [](const Caster& c) {
    return c.batch ? reinterpret_cast<uintptr_t>(c.batch) | 1ull << 63 : KeyOf(*c.object->renderer);
  };
  // What decides the texels a caster draws: its mesh as uploaded (a batch's by its members) and its place.
  const auto stampOf = [](const Caster& c) {
    return c.mesh->version ^ (c.mesh->poseVersion << 24) ^ (c.batch ? c.batch->builtSignature : 0ull);
  };
  const auto modelOf = [](const Caster& c) {
    const glm::vec4* m = c.object->instance.model;
    return glm::mat4(m[0], m[1], m[2], m[3]);
  };
  if (!staticValid_ || staticViewProj_ != light_.viewProj) {
    std::vector<Caster> draws = still;
    DrawCasters(staticFbo_, draws, &kWholeShadowMap);
    staticValid_ = true;
    staticViewProj_ = light_.viewProj;
    shadowHoldsStatic_ = false;
    staticChanged_.clear();
    held_.clear();
    for (const Caster& c : still)
      held_[keyOf(c)] = {c.mesh, stampOf(c), modelOf(c), ShadowRect(c.object->bounds), frame_};
    stats_.staticShadowsRedrawn = true;
    return still.size();
  }
  std::vector<glm::ivec4> cleared;
  std::vector<Caster> joined;
  std::vector<glm::ivec4> rects;  // of `still`, in order
  rects.reserve(still.size());
  for (const Caster& c : still) {
    const glm::ivec4 rect = ShadowRect(c.object->bounds);
    rects.push_back(rect);
    auto [it, added] = held_.try_emplace(keyOf(c));
    HeldCaster& h = it->second;
    const uint64_t stamp = stampOf(c);
    const glm::mat4 model = modelOf(c);
    if (!added && h.mesh == c.mesh && h.stamp == stamp && h.model == model) {
      h.seen = frame_;
      continue;
    }
    if (!added) cleared.push_back(h.rect);
    h = {c.mesh, stamp, model, rect, frame_};
    joined.push_back(c);
  }
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->second.seen == frame_) {
      ++it;
    } else {
      cleared.push_back(it->second.rect);
      it = held_.erase(it);
    }
  }
  // Overlapping rects are cleared as one, so no caster is drawn twice for them.
  const auto overlap = [](const glm::ivec4& a, const glm::ivec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
  };
  std::erase_if(cleared, [](const glm::ivec4& r) { return r.z <= r.x || r.w <= r.y; });
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < cleared.size() && !merged; ++i)
      for (size_t j = i + 1; j < cleared.size(); ++j)
        if (overlap(cleared[i], cleared[j])) {
          cleared[i] =
              glm::ivec4(glm::min(glm::ivec2(cleared[i]), glm::ivec2(cleared[j])),
                         glm::max(glm::ivec2(cleared[i].z, cleared[i].w), glm::ivec2(cleared[j].z, cleared[j].w)));
          cleared.erase(cleared.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  size_t drawn = 0;
  for (const glm::ivec4& r : cleared) {
    std::vector<Caster> reach;
    for (size_t i = 0; i < still.size(); ++i) {
      if (overlap(rects[i], r)) reach.push_back(still[i]);
    }
    DrawCasters(staticFbo_, reach, &r);
    staticChanged_.push_back(r);
    drawn += reach.size();
  }
  if (!joined.empty()) {
    for (const Caster& c : joined) staticChanged_.push_back(held_[keyOf(c)].rect);
    DrawCasters(staticFbo_, joined, nullptr);
    drawn += joined.size();
  }
  if (!cleared.empty() || !joined.empty()) stats_.staticShadowsUpdated = true;
  return drawn;
}

// The texels an object's shadow can touch, with a margin for the filter.
glm::ivec4 GlRenderer::ShadowRect(const Bounds& b) const {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    const glm::vec4 p = light_.viewProj * glm::vec4(corner, 1.f);
    const glm::vec2 texel = (glm::vec2(p) / p.w * 0.5f + 0.5f) * static_cast<float>(kShadowMapSize);
    lo = glm::min(lo, texel);
    hi = glm::max(hi, texel);
  }
  const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo)) - 2, 0, kShadowMapSize);
  const glm::ivec2 z = glm::clamp(glm::ivec2(glm::ceil(hi)) + 2, 0, kShadowMapSize);
  return {a.x, a.y, z.x, z.y};
}

void GlRenderer::CopyStaticShadows(const std::vector<glm::ivec4>& rects) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  for (const glm::ivec4& r : rects)
    if (r.z > r.x && r.w > r.y)
      glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void GlRenderer::DrawCasters(GLuint fbo, std::vector<Caster>& casters, const glm::ivec4* clear) {
  std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
  instances_.clear();
  for (const Caster& c : casters) instances_.push_back(c.object->instance);
  UploadInstances(instances_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDepthMask(GL_TRUE);
  if (clear) {
    // The cleared texels alone are drawn.
    glEnable(GL_SCISSOR_TEST);
    glScissor(clear->x, clear->y, clear->z - clear->x, clear->w - clear->y);
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  // Only the faces towards the light: the light's view has no mirroring, so those wind
  // counter-clockwise there. The offset keeps lit faces from shadowing themselves.
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  for (Program* p : {&shadow_, &shadowSkinned_}) {
    glUseProgram(p->id);
    p->Set("uLightViewProj", light_.viewProj);
  }
  glUseProgram(shadow_.id);
  bool boundSkinned = false;
  for (size_t i = 0; i < casters.size();) {
    size_t j = i + 1;
    const int skin = casters[i].object->skin;
    if (skin < 0)
      while (j < casters.size() && casters[j].mesh == casters[i].mesh && casters[j].object->skin < 0) ++j;
    if ((skin >= 0) != boundSkinned) {
      boundSkinned = skin >= 0;
      glUseProgram(boundSkinned ? shadowSkinned_.id : shadow_.id);
    }
    if (skin >= 0) UploadBones(shadowSkinned_, skin);
    BindInstances(*casters[i].mesh, i);
    DrawInstanced(*casters[i].mesh, j - i, &stats_.shadow);
    i = j;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CW);
}

void GlRenderer::DrawSky(Camera& cam) {
  glUseProgram(sky_.id);
  sky_.Set("uInvViewProj", glm::inverse(cam.viewProjectionMatrix()));
  sky_.Set("uLightDir", light_.direction);
  sky_.Set("uZenith", glm::vec3(0.32f, 0.52f, 0.85f));
  sky_.Set("uHorizon", glm::vec3(0.75f, 0.84f, 0.93f));
  sky_.Set("uGround", glm::vec3(0.42f, 0.40f, 0.38f));
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // the full-screen triangle winds the other way from the world
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

uint32_t GlRenderer::VariantOf(const MaterialParams& p) const {
  // Without a texture the main map is plain white: its lookup is left out.
  const uint32_t mainTex = p.mainTex || p.mainRenderTexture ? kMainTex : 0u;
  if (p.unlit) return kUnlit | mainTex | (p.fadeAmount > 0.f ? kFade : 0u);
  uint32_t v = mainTex;
  if (p.fadeAmount > 0.f) v |= kFade;
  if (p.addTexLevel > 0.f) v |= kAddTex;
  if (p.shininess > 0.f) v |= kTint;
  if (light_.shadows) v |= kShadows | (light_.soft ? kSoftShadows : 0u);
  return v;
}

Program* GlRenderer::LitProgram(uint32_t variant) {
  auto it = lit_.find(variant);
  if (it != lit_.end()) return it->second.id ? &it->second : nullptr;
  std::string defines;
  if (variant & kFade) defines += "#define FADE 1\n";
  if (variant & kAddTex) defines += "#define ADD_TEX 1\n";
  if (variant & kTint) defines += "#define TINT 1\n";
  if (variant & kUnlit) defines += "#define UNLIT 1\n";
  if (variant & kShadows) defines += "#define SHADOWS 1\n";
  if (variant & kSoftShadows) defines += "#define SOFT_SHADOWS 1\n";
  if (variant & kMainTex) defines += "#define MAIN_TEX 1\n";
  if (variant & kAway) defines += "#define AWAY_FROM_LIGHT 1\n";
  if (variant & kNoGlow) defines += "#define NO_INNER_GLOW 1\n";
  Program& p = lit_[variant];
  const char* prelude = (variant & kSkinned) ? shaders::kSkinnedPrelude : shaders::kRigidPrelude;
  if (!Link(p, shaders::kLitVertex, shaders::kLitFragment, &initError_, defines.c_str(), prelude)) {
    Log().error("lit shader variant {} does not build: {}", variant, initError_);
    p.id = 0;
    return nullptr;
  }
  glUseProgram(p.id);
  p.Set("uMainTex", 0);
  p.Set("uAddTex", 1);
  p.Set("uFadeTex", 2);
  p.Set("uShadowMap", 3);
  boundLit_ = nullptr;
  return &p;
}

void GlRenderer::SetLightUniforms(Program& lit) {
  lit.Set("uViewProj", viewProj_);
  lit.Set("uCameraPos", cameraPos_);
  lit.Set("uLightDir", light_.direction);
  lit.Set("uLightColor", light_.color);
  lit.Set("uAmbientSky", light_.ambientSky);
  lit.Set("uAmbientGround", light_.ambientGround);
  lit.Set("uLightViewProj", light_.viewProj);
  lit.Set("uShadowStrength", light_.strength);
  lit.Set("uShadowBias", light_.bias);
  lit.Set("uNormalBias", light_.normalBias);
  lit.Set("uShadowTexel", glm::vec2(1.f / kShadowMapSize));
}

void GlRenderer::ApplyLightUniforms(glm::vec3 cameraPos, const glm::mat4& viewProj) {
  cameraPos_ = cameraPos;
  viewProj_ = viewProj;
  ++lightStamp_;
  boundLit_ = nullptr;
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, sampledShadowTex_);
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::ApplyMaterial(const MaterialParams& p, bool skinned, bool away, bool glow) {
  const uint32_t variant = VariantOf(p) | (glow ? 0u : kNoGlow);
  Program* want =
      LitProgram((away ? (variant & ~(kShadows | kSoftShadows)) | kAway : variant) | (skinned ? kSkinned : 0u));
  if (!want) want = LitProgram((skinned ? kSkinned : 0u) | kShadows | kSoftShadows);
  if (want != boundLit_) {
    glUseProgram(want->id);
    boundLit_ = want;
  }
  Program& lit = *want;
  if (programLightStamp_[want] != lightStamp_) {
    SetLightUniforms(lit);
    programLightStamp_[want] = lightStamp_;
  }
  lit.Set("uColor", p.color);
  lit.Set("uMyColor", p.myColor);
  lit.Set("uEmission", p.emission);
  lit.Set("uGlowColor", p.glowColor);
  lit.Set("uFadeBurnColor", p.fadeBurnColor);
  lit.Set("uMainST", p.mainTexST);
  lit.Set("uAddST", p.addTexST);
  lit.Set("uShininess", p.shininess);
  lit.Set("uAddLevel", p.addTexLevel);
  lit.Set("uGloss", p.glossiness);
  lit.Set("uSpecPower", p.specPower);
  lit.Set("uGlow", p.glow);
  lit.Set("uFade", p.fadeAmount);
  lit.Set("uFadeBurnWidth", p.fadeBurnWidth);
  lit.Set("uGlowOn", p.glowOn ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D,
                p.mainRenderTexture ? TargetFor(p.mainRenderTexture)->color : TextureFor(p.mainTex, "white"));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, TextureFor(p.addTex, "frost"));
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, TextureFor(p.fadeTex, "noise"));
  glActiveTexture(GL_TEXTURE0);
  if (p.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

// Two opaque items one instanced call can draw.
bool DrawsTogether(const DrawItem& a, const DrawItem& b) {
  return a.materialKey == b.materialKey && a.gpu == b.gpu && a.marksOutline == b.marksOutline && a.scissor == b.scissor;
}

void GlRenderer::DrawItems(std::vector<DrawItem>& items, bool transparent, const glm::mat4& viewProj,
                           glm::vec3 cameraPos) {
  if (items.empty()) return;
  if (transparent) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  } else {
    // Batches of one material and mesh, each near to far: what lies in front is drawn first and
    // the depth test spares the pixels behind it.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.materialKey != b.materialKey) return a.materialKey < b.materialKey;
      if (a.gpu != b.gpu) return a.gpu < b.gpu;
      if (a.marksOutline != b.marksOutline) return b.marksOutline;
      if (a.scissor != b.scissor)
        return std::tie(a.scissor.x, a.scissor.y, a.scissor.z, a.scissor.w) <
               std::tie(b.scissor.x, b.scissor.y, b.scissor.z, b.scissor.w);
      return a.distance < b.distance;
    });
    std::vector<std::pair<size_t, size_t>> batches;
    for (size_t i = 0; i < items.size();) {
      size_t j = i + 1;
      while (j < items.size() && DrawsTogether(items[i], items[j])) ++j;
      batches.push_back({i, j});
      i = j;
    }
    // A batch's place is its nearest object's far side: a big object (the lawn, a wall) behind
    // smaller ones comes after them, and the depth test spares its hidden pixels the shading.
    const auto farSide = [&](const std::pair<size_t, size_t>& batch) {
      return items[batch.first].distance + items[batch.first].object->radius;
    };
    std::stable_sort(batches.begin(), batches.end(), [&](auto& a, auto& b) { return farSide(a) < farSide(b); });
    std::vector<DrawItem> ordered;
    ordered.reserve(items.size());
    for (auto& [b, e] : batches)
      ordered.insert(ordered.end(), items.begin() + static_cast<std::ptrdiff_t>(b),
                     items.begin() + static_cast<std::ptrdiff_t>(e));
    items.swap(ordered);
  }
  instances_.clear();
  for (const DrawItem& it : items) instances_.push_back(it.object->instance);
  UploadInstances(instances_);
  const bool afterDepth = !transparent && depthPrepass_;
  if (afterDepth) {
    DrawDepth(items, viewProj);
    glDepthFunc(GL_LEQUAL);
  }
  ApplyLightUniforms(cameraPos, viewProj);
  uintptr_t boundMaterial = 0;
  bool boundSkinned = false;
  bool boundGlow = false;
  bool boundMarks = false;
  glm::ivec4 boundScissor = viewport_;
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    const int skin = items[i].object->skin;
    if (!transparent && skin < 0)
      while (j < items.size() && DrawsTogether(items[i], items[j])) ++j;
    if (items[i].marksOutline != boundMarks) {
      // The outlined object's visible pixels mark the stencil as it is shaded: its outline is
      // drawn only outside them, with no pass of its own over the silhouette.
      boundMarks = items[i].marksOutline;
      if (boundMarks) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        glStencilFunc(GL_ALWAYS, 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      } else {
        glDisable(GL_STENCIL_TEST);
      }
    }
    if (items[i].scissor != boundScissor) {
      boundScissor = items[i].scissor;
      glScissor(boundScissor.x, boundScissor.y, boundScissor.z, boundScissor.w);
    }
    // The inner glow's rim is left out of a draw none of whose objects glow.
    bool glow = false;
    for (size_t k = i; k < j && !glow; ++k) glow = items[k].object->instance.glow != glm::vec4(0.f);
    if (items[i].materialKey != boundMaterial || skin >= 0 || boundSkinned || glow != boundGlow) {
      ApplyMaterial(*items[i].params, skin >= 0, false, glow);
      boundMaterial = items[i].materialKey;
      boundSkinned = skin >= 0;
      boundGlow = glow;
    }
    if (skin >= 0) UploadBones(*boundLit_, skin);
    GpuMesh& mesh = *items[i].gpu;
    BindInstances(mesh, i);
    const MaterialParams& params = *items[i].params;
    if (!transparent && skin < 0 && mesh.awayLight == light_.direction && mesh.awayFirst < mesh.indexCount &&
        !params.unlit && !params.doubleSided) {
      // The triangles turned from the light take the program without its lookups.
      if (mesh.awayFirst > 0) DrawInstanced(mesh, j - i, &stats_.color, 0, mesh.awayFirst);
      ApplyMaterial(params, false, true, glow);
      boundMaterial = 0;
      DrawInstanced(mesh, j - i, &stats_.color, mesh.awayFirst);
    } else {
      DrawInstanced(mesh, j - i, &stats_.color);
    }
    unflushedWork_ += static_cast<long>(j - i) * (mesh.indexCount / 3) + kWorkPerDraw;
    if (unflushedWork_ >= kFlushEveryWork) {
      glFlush();
      ++stats_.flushes;
      unflushedWork_ = 0;
    }
    i = j;
  }
  if (boundScissor != viewport_) glScissor(viewport_.x, viewport_.y, viewport_.z, viewport_.w);
  if (boundMarks) glDisable(GL_STENCIL_TEST);
  if (afterDepth) glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawDepth(const std::vector<DrawItem>& items, const glm::mat4& viewProj) {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (Program* p : {&depth_, &depthSkinned_}) {
    glUseProgram(p->id);
    p->Set("uViewProj", viewProj);
  }
  bool boundSkinned = false;
  glUseProgram(depth_.id);
  glm::ivec4 boundScissor = viewport_;
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    const int skin = items[i].object->skin;
    if (skin < 0)
      while (j < items.size() && DrawsTogether(items[i], items[j])) ++j;
    // A dissolving material drops pixels as it shades them: it lays its own depth down then.
    const MaterialParams& p = *items[i].params;
    if (p.fadeAmount > 0.f) {
      i = j;
      continue;
    }
    if ((skin >= 0) != boundSkinned) {
      boundSkinned = skin >= 0;
      glUseProgram(boundSkinned ? depthSkinned_.id : depth_.id);
    }
    if (skin >= 0) UploadBones(depthSkinned_, skin);
    if (items[i].scissor != boundScissor) {
      boundScissor = items[i].scissor;
      glScissor(boundScissor.x, boundScissor.y, boundScissor.z, boundScissor.w);
    }
    if (p.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    BindInstances(*items[i].gpu, i);
    DrawInstanced(*items[i].gpu, j - i, &stats_.depth);
    i = j;
  }
  if (boundScissor != viewport_) glScissor(viewport_.x, viewport_.y, viewport_.z, viewport_.w);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_CULL_FACE);
  boundLit_ = nullptr;
}

void GlRenderer::DrawDecals(RenderRegistry& reg, Camera& cam, const glm::mat4& viewProj, glm::vec3 cameraPos) {
  if (reg.decals.empty()) return;
  GpuMesh& quad = meshes_[decalQuad_.get()];
  if (!quad.vao) {
    UploadMesh(quad, *decalQuad_, nullptr, nullptr);
    quad.owner = decalQuad_;
  }
  quad.lastUsed = frame_;
  instances_.clear();
  std::vector<Decal*> drawn;
  // The quad faces -Z; turned a quarter about X it lies in the object's XZ plane facing +Y.
  const glm::mat4 lay = glm::rotate(glm::mat4(1.f), glm::radians(90.f), glm::vec3(1, 0, 0));
  for (Decal* d : reg.decals) {
    if (!cam.DrawsLayer(d->gameObject().layer())) continue;
    const glm::mat4 m = d->transform().localToWorldMatrix() * lay * glm::scale(glm::mat4(1.f), glm::vec3(d->size, 1.f));
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    Instance inst{};
    for (int i = 0; i < 4; ++i) inst.model[i] = m[i];
    for (int i = 0; i < 3; ++i) inst.normal[i] = glm::vec4(n[i], 0.f);
    inst.flags = glm::vec4(1.f, 0.f, 0.f, 0.f);
    instances_.push_back(inst);
    drawn.push_back(d);
  }
  if (drawn.empty()) return;
  UploadInstances(instances_);
  ApplyLightUniforms(cameraPos, viewProj);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.f, -4.f);
  for (size_t i = 0; i < drawn.size(); ++i) {
    MaterialParams p;
    p.color = drawn[i]->color;
    p.mainTex = Texture::Get(drawn[i]->texture);
    p.glossiness = drawn[i]->glossiness;
    p.transparent = true;
    ApplyMaterial(p);
    BindInstances(quad, i);
    DrawInstanced(quad, 1, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

bool GlRenderer::OutlineShows(const FrameObject& o, const Camera& cam, const glm::mat4& viewProj, int width,
                              int height) const {
  const HighlightEffect& h = *o.highlight;
  if (!OutlineMayShow(viewProj, h.outlineWidth, width, height, o.bounds)) return false;
  // Drawn behind what stands in front, a ring whose every point lies where the walls hide a
  // room's things (or the outside's) is hidden too.
  if (h.seeThrough || o.cell == RoomVisibility::kAcross) return true;
  const Bounds reach = OutlineReach(cam, viewProj, h.outlineWidth, width, height, o.bounds);
  if (rooms_.CellOf(reach) != o.cell) return true;
  return rooms_.Visible(o.cell, reach) && !rooms_.HouseHides(o.cell, reach);
}

void GlRenderer::DrawOutlines(Camera& cam, const glm::mat4& viewProj, int width, int height) {
  std::vector<const FrameObject*> outlined;
  for (const FrameObject& o : objects_)
    if (o.highlight && o.highlight->outlineWidth > 0.f && cam.DrawsLayer(o.layer) &&
        OutlineShows(o, cam, viewProj, width, height))
      outlined.push_back(&o);
  if (outlined.empty()) return;
  instances_.clear();
  for (const FrameObject* o : outlined) instances_.push_back(o->instance);
  UploadInstances(instances_);
  for (Program* p : {&outline_, &outlineSkinned_}) {
    glUseProgram(p->id);
    p->Set("uViewProj", viewProj);
    p->Set("uViewport", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
  }
  // The rigid or the skinned outline program for one object, its bones set.
  auto outlineFor = [&](const FrameObject& o) -> Program& {
    Program& p = o.skin >= 0 ? outlineSkinned_ : outline_;
    glUseProgram(p.id);
    if (o.skin >= 0) UploadBones(p, o.skin);
    return p;
  };
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xff);
  // The stencil holds the outlined objects the opaque pass marked; it is cleared for the rest.
  if (outlineMarked_.empty()) glClear(GL_STENCIL_BUFFER_BIT);
  // First the silhouettes of the others into the stencil (whole, whatever stands in front of
  // them), then the widened shells only outside them.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  for (size_t i = 0; i < outlined.size(); ++i) {
    if (std::find(outlineMarked_.begin(), outlineMarked_.end(), outlined[i]) != outlineMarked_.end()) continue;
    outlineFor(*outlined[i]).Set("uWidth", 0.f);
    GpuMesh* mesh = Detail(*outlined[i], cam, height);
    BindInstances(*mesh, i);
    DrawInstanced(*mesh, 1, nullptr);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (size_t i = 0; i < outlined.size(); ++i) {
    const HighlightEffect& h = *outlined[i]->highlight;
    if (h.seeThrough) {
      glDisable(GL_DEPTH_TEST);
    } else {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    }
    // Of the shell, the faces the object shows: the front faces of a closed mesh cover all of
    // its widened silhouette, and the faces turned away would only be rasterised again.
    bool doubleSided = false;
    for (const auto& m : *outlined[i]->materials) doubleSided = doubleSided || (m && m->params().doubleSided);
    if (doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    Program& p = outlineFor(*outlined[i]);
    p.Set("uWidth", h.outlineWidth);
    p.Set("uColor", h.outlineColor);
    // The mesh the camera drew the object with, so the shell widens what was marked.
    GpuMesh* mesh = Detail(*outlined[i], cam, height);
    BindInstances(*mesh, i);
    DrawInstanced(*mesh, 1, nullptr);
  }
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(RenderRegistry& reg, Camera& cam, const glm::mat4& viewProj) {
  const glm::mat3 camRot = glm::mat3_cast(cam.transform().rotation());
  const glm::vec3 right = camRot * glm::vec3(1, 0, 0), up = camRot * glm::vec3(0, 1, 0);
  const glm::vec3 camPos = cam.transform().position();
  glUseProgram(particle_.id);
  particle_.Set("uViewProj", viewProj);
  particle_.Set("uCamRight", right);
  particle_.Set("uCamUp", up);
  particle_.Set("uTex", 0);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  std::vector<float> data;
  std::vector<std::pair<float, size_t>> order;
  for (ParticleSystem* ps : reg.particles) {
    if (ps->particleCount() == 0 || !cam.DrawsLayer(ps->gameObject().layer())) continue;
    const auto& list = ps->particles();
    order.clear();
    for (size_t i = 0; i < list.size(); ++i) order.push_back({glm::length(ps->WorldPosition(list[i]) - camPos), i});
    if (ps->blend == ParticleBlend::Alpha)
      std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    data.clear();
    for (auto& [d, i] : order) {
      const glm::vec3 p = ps->WorldPosition(list[i]);
      const glm::vec4 c = ps->ColorOf(list[i]);
      data.insert(data.end(), {p.x, p.y, p.z, ps->SizeOf(list[i]), c.r, c.g, c.b, c.a});
    }
    glBlendFunc(GL_SRC_ALPHA, ps->blend == ParticleBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(Texture::Get(ps->texture), "soft_circle"));
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glBindVertexArray(quadVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
    ++stats_.drawCalls;
    stats_.particles += static_cast<int>(list.size());
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawLines(RenderRegistry& reg, Camera& cam, const glm::mat4& viewProj) {
  if (reg.lines.empty()) return;
  const glm::vec3 camPos = cam.transform().position();
  glUseProgram(ribbon_.id);
  ribbon_.Set("uViewProj", viewProj);
  ribbon_.Set("uTex", 0);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  struct RibbonVertex {
    glm::vec3 p;
    glm::vec2 uv;
    glm::vec4 c;
  };
  std::vector<RibbonVertex> verts;
  std::vector<uint32_t> idx;
  for (LineRenderer* line : reg.lines) {
    if (!cam.DrawsLayer(line->gameObject().layer())) continue;
    const std::vector<glm::vec3> pts = line->WorldPoints();
    if (pts.size() < 2) continue;
    std::vector<float> along(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = std::max(along.back(), 1e-6f);
    verts.clear();
    idx.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const glm::vec3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
      glm::vec3 tangent = next - prev;
      if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(1, 0, 0);
      glm::vec3 side = glm::cross(glm::normalize(tangent), camPos - pts[i]);
      side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(0, 1, 0);
      const float t = along[i] / total;
      const float width = line->startWidth + (line->endWidth - line->startWidth) * t;
      const glm::vec4 color = glm::mix(line->startColor, line->endColor, t);
      const float u =
          line->textureMode == LineTextureMode::Stretch ? t * line->textureScale.x : along[i] * line->textureScale.x;
      verts.push_back({pts[i] - side * width * 0.5f, {u, 0.f}, color});
      verts.push_back({pts[i] + side * width * 0.5f, {u, line->textureScale.y}, color});
      if (i > 0) {
        const uint32_t b = static_cast<uint32_t>(i * 2);
        idx.insert(idx.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
      }
    }
    glBlendFunc(GL_SRC_ALPHA, line->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(line->texture.empty() ? nullptr : Texture::Get(line->texture), "white"));
    glBindVertexArray(ribbonVao_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(RibbonVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.lines;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawTransitions(RenderRegistry& reg, int width, int height) {
  bool any = false;
  for (ScreenTransition* t : reg.transitions) any = any || t->coverage() > 0.f;
  if (!any) return;
  glUseProgram(transition_.id);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(emptyVao_);
  for (ScreenTransition* t : reg.transitions) {
    if (t->coverage() <= 0.f) continue;
    transition_.Set("uCoverage", t->coverage());
    transition_.Set("uColor", t->color);
    transition_.Set("uStyle", static_cast<int>(t->style));
    transition_.Set("uAspect", static_cast<float>(width) / static_cast<float>(std::max(1, height)));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The frame

void GlRenderer::DrawCamera(Camera& cam, RenderRegistry& reg, GLuint fbo, int width, int height) {
  cam.SetPixelSize(width, height);
  const int vx = static_cast<int>(cam.rect.x * static_cast<float>(width));
  const int vy = static_cast<int>(cam.rect.y * static_cast<float>(height));
  const int vw = std::max(1, static_cast<int>(cam.rect.z * static_cast<float>(width)));
  const int vh = std::max(1, static_cast<int>(cam.rect.w * static_cast<float>(height)));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  switch (cam.clearFlags) {
    case ClearFlags::Skybox:
    case ClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case ClearFlags::Nothing:
      break;
  }
  ++stats_.cameras;
  unflushedWork_ = 0;

  const glm::mat4 viewProj = cam.viewProjectionMatrix();
  const glm::vec3 camPos = cam.transform().position();
  const auto planes = FrustumPlanes(viewProj);
  rooms_.Compute(viewProj, camPos);
  viewport_ = {vx, vy, vw, vh};
  StampOverlayOpaque(height);
  // What lies in a room is drawn only within the rectangle its room is seen through.
  const auto scissorOf = [&](int cell) {
    const ScreenRect r = rooms_.SeenRect(cell);
    if (r.min == glm::vec2(-1.f) && r.max == glm::vec2(1.f)) return viewport_;
    const glm::vec2 size(static_cast<float>(vw), static_cast<float>(vh));
    const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor((r.min * 0.5f + 0.5f) * size)) - 1, glm::ivec2(0));
    const glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil((r.max * 0.5f + 0.5f) * size)) + 1, glm::ivec2(vw, vh));
    return glm::ivec4(vx + lo.x, vy + lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
  };
  std::vector<DrawItem> opaque, transparent;
  outlineMarked_.clear();
  const auto consider = [&](const FrameObject& o, int pieces) {
    if (!cam.DrawsLayer(o.layer) || !BoxVisible(planes, o.bounds)) {
      stats_.objectsCulled += pieces;
      return;
    }
    if (!rooms_.Visible(o.cell, o.bounds)) {
      stats_.objectsCulled += pieces;
      stats_.objectsBehindPortals += pieces;
      return;
    }
    if (rooms_.HouseHides(o.cell, o.bounds)) {
      stats_.objectsCulled += pieces;
      stats_.objectsBehindHouse += pieces;
      return;
    }
    if (UnderOverlayOpaque(o, height)) {
      stats_.objectsCulled += pieces;
      stats_.objectsUnderOverlay += pieces;
      return;
    }
    stats_.objectsDrawn += pieces;
    const float distance = glm::length(o.bounds.center() - camPos);
    GpuMesh* gpu = Detail(o, cam, vh);
    const glm::ivec4 scissor = scissorOf(o.cell);
    // An outline seen only where the scene lets it is drawn around the pixels the object's
    // opaque draws leave.
    const bool marks = o.highlight && o.highlight->outlineWidth > 0.f && !o.highlight->seeThrough;
    // Every material draws the whole mesh: a second material is a second pass over it.
    for (const auto& m : *o.materials) {
      if (!m) continue;
      const MaterialParams& p = m->params();
      const bool itemMarks = marks && !p.transparent;
      (p.transparent ? transparent : opaque)
          .push_back({&o, gpu, &p, reinterpret_cast<uintptr_t>(m.get()), distance, scissor, itemMarks});
      if (itemMarks && (outlineMarked_.empty() || outlineMarked_.back() != &o)) outlineMarked_.push_back(&o);
    }
  };
  for (const FrameObject& o : objects_)
    if (!o.batched) consider(o, 1);
  for (const auto& [key, b] : batches_)
    if (b.members.size() >= 2) consider(b.object, static_cast<int>(b.members.size()));
  glDisable(GL_BLEND);
  if (!outlineMarked_.empty()) {
    glStencilMask(0xff);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  DrawItems(opaque, false, viewProj, camPos);
  if (cam.clearFlags == ClearFlags::Skybox) DrawSky(cam);
  DrawDecals(reg, cam, viewProj, camPos);
  DrawOutlines(cam, viewProj, vw, vh);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawItems(transparent, true, viewProj, camPos);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawParticles(reg, cam, viewProj);
  DrawLines(reg, cam, viewProj);
  // Labels in the world, hidden where the scene stands in front of them.
  if (reg.worldCanvases && !cam.targetTexture()) {
    worldCanvasBatch_.clear();
    reg.worldCanvases(viewProj, glm::vec2(vw, vh), worldCanvasBatch_);
    stats_.drawCalls += worldCanvasPass_.Draw(worldCanvasBatch_, vx, vy, vw, vh);
  }
  glDisable(GL_SCISSOR_TEST);
}

// The depth nearest under what the overlay paints fully opaque: no draw of the camera passes
// there, and the overlay then paints those pixels the same whatever the camera left.
void GlRenderer::StampOverlayOpaque(int height) {
  if (!overlayOpaque_ || overlayOpaque_->empty()) return;
  glClearDepth(0.0);
  for (const PixelBox& b : *overlayOpaque_) {
    // Rows from the top onto GL's rows from the bottom, within the camera's viewport.
    const int x0 = std::max(b.x0, viewport_.x), x1 = std::min(b.x1, viewport_.x + viewport_.z);
    const int y0 = std::max(height - b.y1, viewport_.y), y1 = std::min(height - b.y0, viewport_.y + viewport_.w);
    if (x0 >= x1 || y0 >= y1) continue;
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glClear(GL_DEPTH_BUFFER_BIT);
    stats_.overlayOpaquePixels += static_cast<long>(x1 - x0) * (y1 - y0);
  }
  glClearDepth(1.0);
  glScissor(viewport_.x, viewport_.y, viewport_.z, viewport_.w);
}

// Whether every pixel the object can cover on screen lies in one of the boxes the overlay paints
// fully opaque, where no draw passes the depth test. Not for a highlighted object (its outline
// reaches past it) nor a skinned one.
bool GlRenderer::UnderOverlayOpaque(const FrameObject& o, int height) const {
  if (!overlayOpaque_ || overlayOpaque_->empty() || o.highlight || o.skinnedRenderer) return false;
  // The camera's rooms were computed with its view: their projection of the box is its picture's.
  const ScreenRect seen = rooms_.Project(o.bounds);
  if (seen.min.x > seen.max.x || seen.min.y > seen.max.y) return false;
  const glm::vec2 lo = seen.min, hi = seen.max;
  // Window pixels, rows from the top, with a pixel to spare for rounding.
  const glm::vec2 origin(viewport_.x, viewport_.y), size(viewport_.z, viewport_.w);
  const glm::vec2 a = origin + (lo * 0.5f + 0.5f) * size, b = origin + (hi * 0.5f + 0.5f) * size;
  const float x0 = a.x - 1.f, x1 = b.x + 1.f;
  const float y0 = static_cast<float>(height) - b.y - 1.f, y1 = static_cast<float>(height) - a.y + 1.f;
  for (const PixelBox& box : *overlayOpaque_)
    if (x0 >= static_cast<float>(box.x0) && x1 <= static_cast<float>(box.x1) && y0 >= static_cast<float>(box.y0) &&
        y1 <= static_cast<float>(box.y1))
      return true;
  return false;
}

void GlRenderer::Render(World& world, const FrameTarget& target) {
  const auto begin = std::chrono::steady_clock::now();
  stats_ = {};
  ++frame_;
  RenderRegistry* reg = RenderRegistry::Find(world);
  if (!reg) return;
  World* previous = World::Current();
  World::SetCurrent(&world);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // the world is left-handed: the view's Z flip mirrors every triangle
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);

  Gather(*reg);
  std::vector<Camera*> textureCams, screenCams;
  // A camera drawing into a texture that no UI reader or gathered material shows is not drawn;
  // the materials are read once a frame, when a texture no reader shows asks for them.
  std::optional<std::vector<const RenderTexture*>> materialTextures;
  const auto shown = [&](const RenderTexture& rt) {
    for (const TextureReader* r : reg->textureReaders)
      if (r->Shows(rt)) return true;
    if (!materialTextures) materialTextures = MaterialTextures();
    return std::find(materialTextures->begin(), materialTextures->end(), &rt) != materialTextures->end();
  };
  for (Camera* c : reg->cameras) {
    if (!c->enabled()) continue;
    if (auto rt = c->targetTexture()) {
      if (shown(*rt)) textureCams.push_back(c);
    } else {
      screenCams.push_back(c);
    }
  }
  auto byDepth = [](Camera* a, Camera* b) { return a->depth < b->depth; };
  std::stable_sort(textureCams.begin(), textureCams.end(), byDepth);
  std::stable_sort(screenCams.begin(), screenCams.end(), byDepth);
  Camera* main = Camera::main();
  if (main && !main->drawsToScreen()) main = nullptr;
  if (!main && !screenCams.empty()) main = screenCams.back();
  if (main) main->SetPixelSize(target.width, target.height);
  SetupLight(*reg, main);
  for (auto& [key, b] : batches_)
    if (b.members.size() >= 2 && b.gpu.vao && b.gpu.awayLight != light_.direction) SortByLight(b);
  // Moving casters whose shadows the main camera cannot see are left out, unless a camera drawing
  // into a texture reads the same map from elsewhere.
  const bool cullMoving = main && textureCams.empty();
  if (cullMoving) {
    const glm::mat4 vp = main->viewProjectionMatrix();
    mainPlanes_ = FrustumPlanes(vp);
    rooms_.Compute(vp, main->transform().position());
  }
  ShadowPass(cullMoving);

  for (Camera* c : textureCams) {
    auto rt = c->targetTexture();
    GpuTarget* t = TargetFor(rt);
    DrawCamera(*c, *reg, t->fbo, t->width, t->height);
    rt->CountFrame();
  }
  overlayOpaque_ = target.overlayOpaque;
  for (Camera* c : screenCams) DrawCamera(*c, *reg, target.framebuffer, target.width, target.height);
  overlayOpaque_ = nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  DrawTransitions(*reg, target.width, target.height);

  // Leave the state the way an overlay drawn next expects it.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, target.width, target.height);
  CollectGarbage();
  World::SetCurrent(previous ? previous : &world);
  stats_.cpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

bool GlRenderer::ReadPixels(const FrameTarget& target, std::vector<uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(target.width) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(target.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glReadBuffer(target.framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  for (int y = 0; y < target.height; ++y)
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(target.height - 1 - y)), row,
                rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

std::unique_ptr<Renderer> MakeGlRenderer(std::string* error) {
  auto r = std::make_unique<GlRenderer>();
  if (!r->Init(error)) return nullptr;
  return r;
}

}  // namespace engine::render
