// Writes the placeholder bodies as glTF binaries into the folder given (the build's
// assets/models): skinned low-poly meshes with a coarse copy for distance, and their clips.
//
// The bodies are authored in our space (left-handed, +Z front); glTF is right-handed, so X is
// mirrored on the way out, exactly as the model reader mirrors it back.
#include <tiny_gltf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/modelgen/body.hpp"

namespace modelgen {
namespace {

// Clips are baked at this rate, as glTF stores keys and not functions; a 1 s clip becomes 16 keys.
constexpr float kKeysPerSecond = 15.f;
// The full mesh must stay below this. That also keeps vertex numbers within the 16-bit indices
// Mesh writes: a box has 2 vertices per triangle and a sphere fewer, so there are under 4000.
constexpr size_t kMaxTriangles = 2000;

// Parallel arrays with one entry per vertex, except joints; still in our space, as mirroring is
// left to Writer.
struct MeshData {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec4> colors, weights;
  std::vector<uint16_t> joints;  // four per vertex
  std::vector<uint32_t> indices;

  void Vertex(glm::vec3 p, glm::vec3 n, glm::vec4 c, int bone) {
    positions.push_back(p);
    normals.push_back(n);
    colors.push_back(c);
    // Rigid skinning: the whole weight is on one bone and the other three slots count for nothing.
    // The bone index serves as joint index because the skin lists its joints in bone order.
    weights.push_back({1, 0, 0, 0});
    joints.insert(joints.end(), {static_cast<uint16_t>(bone), 0, 0, 0});
  }
  // Six faces with four vertices of their own, 24 in all, since a corner shared by three faces
  // could not carry three flat normals.
  void Box(const Part& part) {
    const glm::vec3 h = part.size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
      for (int s = -1; s <= 1; s += 2) {
        const glm::vec3 n = axes[a] * static_cast<float>(s);
        // Taken in cyclic order, so that u × v is always the positive axis; the winding below
        // relies on this to tell the two sides apart.
        const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
        const uint32_t base = static_cast<uint32_t>(positions.size());
        for (int k = 0; k < 4; ++k) {
          const float du = (k == 1 || k == 2) ? 1.f : -1.f, dv = k >= 2 ? 1.f : -1.f;
          Vertex(part.center + (n + u * du + v * dv) * h, n, part.color, part.bone);
        }
        // Counter-clockwise seen from outside, in our space.
        if (s > 0)
          indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        else
          indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
  }
  // A grid from pole to pole, scaled by size to an ellipsoid. The last column repeats the first,
  // so the quads need no wrap-around. 12 by 8 makes 117 vertices and 168 triangles, 6 by 4 makes
  // 35 and 36.
  void Sphere(const Part& part, int segments, int rings) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    for (int r = 0; r <= rings; ++r) {
      const float phi = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
      for (int s = 0; s <= segments; ++s) {
        const float theta = 2.f * 3.14159265f * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
        Vertex(part.center + n * part.size * 0.5f, n, part.color, part.bone);
      }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        const uint32_t a = base + r * row + s, b = a + row;
        // At the poles a whole row falls on one point, so the triangle with two corners there
        // would have no area and is left out.
        if (r > 0) indices.insert(indices.end(), {a, a + 1, b});
        if (r + 1 < static_cast<uint32_t>(rings)) indices.insert(indices.end(), {a + 1, b + 1, b});
      }
  }
};

MeshData BuildMesh(const Body& body, bool coarse) {
  MeshData m;
  for (const Part& p : body.parts) {
    if (coarse && p.detail) continue;
    if (p.shape == Shape::Box)
      m.Box(p);
    else if (coarse)
      m.Sphere(p, 6, 4);
    else
      m.Sphere(p, 12, 8);
  }
  return m;
}

// For points and directions alike. It is a reflection, so it also turns triangles inside out; Mesh
// swaps two indices to undo that.
glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// Z, then X, then Y, as our transforms take Euler angles; then mirrored for glTF (x, y, z, w).
glm::vec4 RotationOut(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Mirroring X keeps a turn about X and reverses turns about Y and Z: a yaw of 90, (0, 0.707, 0,
  // 0.707), leaves as (0, -0.707, 0, 0.707).
  return {q.x, -q.y, -q.z, q.w};
}

class Writer {
 public:
  tinygltf::Model g;
  Writer() { g.buffers.emplace_back(); }

  int Accessor(const void* data, size_t bytes, size_t count, int type, int componentType, int target,
               std::vector<double> min = {}, std::vector<double> max = {}) {
    // Pads to 4 bytes first, so that floats start aligned: 3 indices of 2 bytes end at 6 and the
    // next data starts at 8. byteOffset must be read after the padding and before the insert.
    auto& buf = g.buffers[0].data;
    while (buf.size() % 4) buf.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buf.size();
    view.byteLength = bytes;
    if (target) view.target = target;
    buf.insert(buf.end(), static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + bytes);
    g.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(g.bufferViews.size()) - 1;
    a.count = count;
    a.type = type;
    a.componentType = componentType;
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    g.accessors.push_back(a);
    return static_cast<int>(g.accessors.size()) - 1;
  }

  int Mesh(const std::string& name, const MeshData& m) {
    std::vector<glm::vec3> pos, nrm;
    // The bounds start inside out, so the first vertex sets both. They are taken from the mirrored
    // points, because glTF wants the min and max of what is stored.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
      pos.push_back(Mirror(m.positions[i]));
      nrm.push_back(Mirror(m.normals[i]));
      lo = glm::min(lo, pos.back());
      hi = glm::max(hi, pos.back());
    }
    std::vector<uint16_t> idx;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)  // the mirror turns the winding
      idx.insert(idx.end(), {static_cast<uint16_t>(m.indices[t]), static_cast<uint16_t>(m.indices[t + 2]),
                             static_cast<uint16_t>(m.indices[t + 1])});
    const size_t n = pos.size();
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.attributes["POSITION"] = Accessor(pos.data(), n * 12, n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                           TINYGLTF_TARGET_ARRAY_BUFFER, {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
    prim.attributes["NORMAL"] = Accessor(nrm.data(), n * 12, n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                         TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["COLOR_0"] = Accessor(m.colors.data(), n * 16, n, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                          TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["JOINTS_0"] = Accessor(m.joints.data(), n * 8, n, TINYGLTF_TYPE_VEC4,
                                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["WEIGHTS_0"] = Accessor(m.weights.data(), n * 16, n, TINYGLTF_TYPE_VEC4,
                                            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.indices = Accessor(idx.data(), idx.size() * 2, idx.size(), TINYGLTF_TYPE_SCALAR,
                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Mesh mesh;
    mesh.name = name;
    mesh.primitives.push_back(prim);
    g.meshes.push_back(mesh);
    return static_cast<int>(g.meshes.size()) - 1;
  }
};

// Returns false after a message on stderr when the mesh is too big or the file can't be written.
// Saving comes last, so a body over the limit writes nothing.
bool Write(const Body& body, const std::filesystem::path& dir) {
  Writer w;
  tinygltf::Model& g = w.g;
  g.asset.version = "2.0";
  g.asset.generator = "larkwood modelgen";
  // Nodes: 0 the armature, then one per bone, then the two mesh nodes.
  tinygltf::Node armature;
  armature.name = "Armature";
  g.nodes.push_back(armature);
  const int firstBone = 1;
  // Bone i becomes node firstBone + i; the skin and the animation channels count on this.
  for (size_t i = 0; i < body.bones.size(); ++i) {
    const Bone& b = body.bones[i];
    tinygltf::Node n;
    n.name = b.name;
    // Heads are in model space but a node's translation is relative to its parent: a head at 1.1 m
    // under a parent at 0.8 m gives 0.3.
    const glm::vec3 local = b.parent < 0 ? b.head : b.head - body.bones[static_cast<size_t>(b.parent)].head;
    const glm::vec3 t = Mirror(local);
    n.translation = {t.x, t.y, t.z};
    g.nodes.push_back(n);
  }
  for (size_t i = 0; i < body.bones.size(); ++i) {
    const int parent = body.bones[i].parent < 0 ? 0 : firstBone + body.bones[i].parent;
    g.nodes[static_cast<size_t>(parent)].children.push_back(firstBone + static_cast<int>(i));
  }
  // The skin: every bone, bound where its head is.
  tinygltf::Skin skin;
  std::vector<glm::mat4> ibm;
  for (size_t i = 0; i < body.bones.size(); ++i) {
    skin.joints.push_back(firstBone + static_cast<int>(i));
    // The bind pose has no rotations, so the inverse of a joint's global matrix is just the shift
    // back from its head.
    ibm.push_back(glm::translate(glm::mat4(1.f), -Mirror(body.bones[i].head)));
  }
  skin.inverseBindMatrices =
      w.Accessor(ibm.data(), ibm.size() * 64, ibm.size(), TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT, 0);
  skin.skeleton = firstBone;
  g.skins.push_back(skin);
  const MeshData full = BuildMesh(body, false), coarse = BuildMesh(body, true);
  if (full.indices.size() / 3 >= kMaxTriangles) {
    std::fprintf(stderr, "modelgen: %s has %zu triangles, the limit is %zu\n", body.file.c_str(),
                 full.indices.size() / 3, kMaxTriangles);
    return false;
  }
  for (const auto& [name, data] : {std::pair<const char*, const MeshData*>{"Body", &full}, {"Body_LOD1", &coarse}}) {
    tinygltf::Node n;
    n.name = name;
    n.mesh = w.Mesh(name, *data);
    n.skin = 0;
    g.nodes.push_back(n);
  }
  tinygltf::Scene scene;
  // The mesh nodes were added last, hence the last two. They sit beside the armature, not under
  // it, as the skin alone places their vertices.
  scene.nodes = {0, static_cast<int>(g.nodes.size()) - 2, static_cast<int>(g.nodes.size()) - 1};
  g.scenes.push_back(scene);
  g.defaultScene = 0;

  for (const Clip& clip : body.clips) {
    tinygltf::Animation anim;
    anim.name = clip.name;
    // Rounded up, plus the closing key: 0.45 s gives ceil(6.75) + 1 = 8 keys. There are at least
    // 2, or the division by keys - 1 below could be by zero.
    const int keys = std::max(2, static_cast<int>(std::ceil(clip.length * kKeysPerSecond)) + 1);
    std::vector<float> times;
    std::vector<Pose> poses;
    for (int k = 0; k < keys; ++k) {
      const float t = clip.length * static_cast<float>(k) / static_cast<float>(keys - 1);
      times.push_back(t);
      // A fresh pose for each sample, because clips add to what is there and angles would pile up.
      Pose p;
      clip.pose(t, p);
      poses.push_back(p);
    }
    const int input = w.Accessor(times.data(), times.size() * 4, times.size(), TINYGLTF_TYPE_SCALAR,
                                 TINYGLTF_COMPONENT_TYPE_FLOAT, 0, {0.0}, {clip.length});
    auto channel = [&](int node, const char* path, int output) {
      tinygltf::AnimationSampler s;
      s.input = input;
      s.output = output;
      s.interpolation = "LINEAR";
      anim.samplers.push_back(s);
      tinygltf::AnimationChannel c;
      c.sampler = static_cast<int>(anim.samplers.size()) - 1;
      c.target_node = node;
      c.target_path = path;
      anim.channels.push_back(c);
    };
    for (size_t b = 0; b < body.bones.size(); ++b) {
      std::vector<glm::vec4> rot;
      bool moves = false;
      for (const Pose& p : poses) {
        auto it = p.euler.find(body.bones[b].name);
        const glm::vec3 e = it == p.euler.end() ? glm::vec3(0) : it->second;
        moves = moves || e != glm::vec3(0);
        rot.push_back(RotationOut(e));
      }
      // A bone that stays unturned for the whole clip gets no channel and keeps its bind rotation.
      // Bone 0 always gets one.
      if (!moves && b != 0) continue;
      channel(
          firstBone + static_cast<int>(b), "rotation",
          w.Accessor(rot.data(), rot.size() * 16, rot.size(), TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, 0));
    }
    std::vector<glm::vec3> hips;
    // The channel replaces the node's translation rather than adding to it, so the bind position
    // goes in too. This needs a bone at index 0 that has no parent, as its head is used unchanged.
    for (const Pose& p : poses) hips.push_back(Mirror(body.bones[0].head + p.hips));
    channel(
        firstBone, "translation",
        w.Accessor(hips.data(), hips.size() * 12, hips.size(), TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 0));
    g.animations.push_back(anim);
  }
  tinygltf::TinyGLTF writer;
  const std::string path = (dir / body.file).string();
  if (!writer.WriteGltfSceneToFile(&g, path, true, true, false, true)) {
    std::fprintf(stderr, "modelgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace
}  // namespace modelgen

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: modelgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  // Stops at the first failure with exit code 1; bodies written before it stay on disk.
  for (const modelgen::Body& body : modelgen::AllBodies())
    if (!modelgen::Write(body, dir)) return 1;
  return 0;
}
