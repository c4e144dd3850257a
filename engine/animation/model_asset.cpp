/*
 * Reads .glb files into ModelAsset objects and samples the animation clips in them. ParseModel has
 * tinygltf take the file apart, then checks every index it follows for nodes, skins and channels,
 * renumbers the nodes so that parents come first, and mirrors the geometry and motion into the
 * engine's left-handed space. LoadModel wraps that in a cache that several threads can use at
 * once. PackClipKeys lays out a finished clip so that SampleClip can find the surrounding keys
 * once for all channels, while LoopTime and Blend are the arithmetic a caller needs around
 * sampling.
 */
#include "engine/animation/model_asset.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <glm/gtc/constants.hpp>
#include <tiny_gltf.h>

#include "engine/core/reads_under_way.hpp"
#include "engine/core/work_threads.hpp"
#include "engine/platform/paths.hpp"
#include "engine/render/gl_shaders.hpp"

namespace engine::animation {

// The first clip of that name wins. The pointer leads into `clips`, so it is good only while the
// asset lives and that vector is unchanged.
const AnimationClip* ModelAsset::FindClip(std::string_view name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Names in a glTF file need not be unique; the first in parents-first order is returned.
int ModelAsset::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// Counts a mesh once however many nodes draw it. Coarse copies stay in `meshes` and are therefore
// part of the sum.
size_t ModelAsset::triangleCount() const {
  size_t n = 0;
  for (const auto& m : meshes) n += m->triangleCount();
  return n;
}

namespace {

// glTF is right-handed with +Y up and the model facing +Z; mirroring X gives our left-handed
// space with the same up and front.
glm::vec3 ToOurs(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring X keeps turns about X and reverses those about Y and Z. A quarter turn about Y, with w
// and y both 0.707, becomes w 0.707 and y -0.707.
glm::quat ToOurs(glm::quat q) { return glm::quat(q.w, q.x, -q.y, -q.z); }
// The mirror is its own inverse, so multiplying on both sides takes a point to glTF space, applies
// the matrix and brings the result back. A translation of (2, 1, 0) becomes (-2, 1, 0).
glm::mat4 ToOurs(const glm::mat4& m) {
  const glm::mat4 s = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f));
  return s * m * s;
}

// Gives bounds-checked access to the accessors of one glTF document and collects the error text.
// The document is held by reference and must outlive the reader.
class Reader {
 public:
  Reader(const tinygltf::Model& g, const std::string& file) : g_(g), file_(file) {}
  std::string error;

  // Only the first fault is kept, so the most specific message survives when callers further out
  // fail in turn.
  bool Fail(const std::string& what) {
    if (error.empty()) error = file_ + ": " + what;
    return false;
  }

  // Every element of an accessor as up to four floats (normalised integers become 0..1).
  bool Read(int index, int wantComponents, std::vector<glm::vec4>& out, const std::string& what) {
    // A required attribute that a primitive lacks arrives as -1 and is reported here.
    if (index < 0 || static_cast<size_t>(index) >= g_.accessors.size()) return Fail(what + " names no accessor");
    const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(index)];
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (components <= 0 || componentSize <= 0)
      return Fail(what + ": accessor " + std::to_string(index) + " has an unknown type");
    if (components != wantComponents && !(wantComponents == 16 && components == 16))
      return Fail(what + ": accessor " + std::to_string(index) + " has " + std::to_string(components) +
                  " components, expected " + std::to_string(wantComponents));
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
      return Fail(what + ": accessor " + std::to_string(index) + " has no buffer view");
    const tinygltf::BufferView& view = g_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= g_.buffers.size())
      return Fail(what + ": buffer view " + std::to_string(a.bufferView) + " has no buffer");
    const std::vector<unsigned char>& data = g_.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t elementSize = static_cast<size_t>(components * componentSize);
    // A stride of 0 means tightly packed: three floats then step 12 bytes, whereas interleaved
    // data might step 32.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t begin = view.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a full stride: 10 elements of 12 bytes at
    // stride 32 take 32 * 9 + 12 = 300 bytes from `begin`. They must fit both the buffer and the
    // view. An empty accessor is let through first, because count - 1 would wrap around.
    if (a.count > 0 && (begin + stride * (a.count - 1) + elementSize > data.size() ||
                        begin + stride * (a.count - 1) + elementSize > view.byteOffset + view.byteLength))
      return Fail(what + ": accessor " + std::to_string(index) + " reaches past its buffer");
    // A matrix fills four entries, one per column, and anything else fills one. Components the
    // accessor does not have stay 0, so a three-part value has w = 0.
    out.assign(a.count * static_cast<size_t>(components == 16 ? 4 : 1), glm::vec4(0.f));
    for (size_t e = 0; e < a.count; ++e) {
      const unsigned char* p = data.data() + begin + stride * e;
      for (int c = 0; c < components; ++c) {
        float v = 0.f;
        const unsigned char* q = p + c * componentSize;
        switch (a.componentType) {
          case TINYGLTF_COMPONENT_TYPE_FLOAT:
            // Copied rather than read through a cast pointer, as the bytes need not be aligned for
            // the type.
            std::memcpy(&v, q, 4);
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // Normalised, 255 becomes 1.0. Otherwise the number is kept as it is, which is how
            // joint index 7 arrives as 7.0.
            v = a.normalized ? *q / 255.f : *q;
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, q, 2);
            v = a.normalized ? s / 65535.f : s;
            break;
          }
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t u;
            std::memcpy(&u, q, 4);
            v = static_cast<float>(u);
            break;
          }
          // Signed integers and doubles are among the types that end here.
          default:
            return Fail(what + ": accessor " + std::to_string(index) + " has an unsupported component type");
        }
        if (!std::isfinite(v))
          return Fail(what + ": accessor " + std::to_string(index) + " holds a value that is not a number");
        // glTF stores matrices by column, so component 14 goes to column 3, row 2.
        if (components == 16)
          out[e * 4 + static_cast<size_t>(c / 4)][c % 4] = v;
        else
          out[e][c] = v;
      }
    }
    return true;
  }

  // Reads through Read and turns the floats back into whole numbers. The range is tested before
  // the cast: 100 vertices allow 0 to 99, and with no vertices every index is refused.
  bool ReadIndices(int index, size_t vertexCount, std::vector<uint32_t>& out, const std::string& what) {
    std::vector<glm::vec4> raw;
    if (!Read(index, 1, raw, what)) return false;
    out.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i].x < 0.f || raw[i].x >= static_cast<float>(vertexCount))
        return Fail(what + " points past the vertices");
      out[i] = static_cast<uint32_t>(raw[i].x);
    }
    return true;
  }

 private:
  const tinygltf::Model& g_;
  std::string file_;
};

// Merges all primitives of a glTF mesh into one render mesh. The vertex arrays run in parallel, so
// an attribute that a primitive lacks is filled with a default rather than left out.
bool ReadMesh(const tinygltf::Model& g, size_t meshIndex, Reader& r, render::Mesh& out) {
  const tinygltf::Mesh& gm = g.meshes[meshIndex];
  out.name = gm.name;
  const std::string where = "mesh \"" + gm.name + "\"";
  for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
    const tinygltf::Primitive& prim = gm.primitives[pi];
    const std::string what = where + " primitive " + std::to_string(pi);
    // Triangles are glTF's default mode, so an unset mode of -1 is taken as that.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return r.Fail(what + " is not made of triangles");
    auto attribute = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    std::vector<glm::vec4> pos, nrm, uv, col, joints, weights;
    if (!r.Read(attribute("POSITION"), 3, pos, what + " POSITION")) return false;
    const size_t n = pos.size();
    if (attribute("NORMAL") >= 0 && !r.Read(attribute("NORMAL"), 3, nrm, what + " NORMAL")) return false;
    if (attribute("TEXCOORD_0") >= 0 && !r.Read(attribute("TEXCOORD_0"), 2, uv, what + " TEXCOORD_0")) return false;
    if (attribute("COLOR_0") >= 0) {
      const auto& a = g.accessors[static_cast<size_t>(attribute("COLOR_0"))];
      const int comps = a.type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
      if (!r.Read(attribute("COLOR_0"), comps, col, what + " COLOR_0")) return false;
      // Read leaves the missing fourth component at 0, which here would be an alpha of 0.
      if (comps == 3)
        for (auto& c : col) c.w = 1.f;
    }
    // JOINTS_0 alone decides that a primitive is skinned. If WEIGHTS_0 is then missing, its index
    // of -1 makes Read fail.
    const bool skinned = attribute("JOINTS_0") >= 0;
    if (skinned && (!r.Read(attribute("JOINTS_0"), 4, joints, what + " JOINTS_0") ||
                    !r.Read(attribute("WEIGHTS_0"), 4, weights, what + " WEIGHTS_0")))
      return false;
    // An empty array means the attribute is absent and is fine; one that is present must have an
    // entry for each position, since they are read with the same index below.
    for (auto* v : {&nrm, &uv, &col, &joints, &weights})
      if (!v->empty() && v->size() != n) return r.Fail(what + " has attributes of different lengths");
    // The bone arrays must cover either every vertex of the merged mesh or none, or they would no
    // longer line up with the positions.
    if (pi > 0 && skinned != out.skinned()) return r.Fail(what + " mixes skinned and rigid primitives");
    // The material's base colour tints the vertices.
    glm::vec4 tint(1.f);
    if (prim.material >= 0 && static_cast<size_t>(prim.material) < g.materials.size()) {
      const auto& f = g.materials[static_cast<size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4) tint = glm::vec4(f[0], f[1], f[2], f[3]);
    }
    // Taken before this primitive's vertices are added. If earlier primitives brought 100
    // vertices, index 5 of this one becomes 105.
    const uint32_t base = static_cast<uint32_t>(out.positions.size());
    for (size_t i = 0; i < n; ++i) {
      out.positions.push_back(ToOurs(glm::vec3(pos[i])));
      out.normals.push_back(nrm.empty() ? glm::vec3(0, 1, 0) : ToOurs(glm::vec3(nrm[i])));
      out.uvs.push_back(uv.empty() ? glm::vec2(0.f) : glm::vec2(uv[i]));
      out.colors.push_back((col.empty() ? glm::vec4(1.f) : col[i]) * tint);
      if (skinned) {
        glm::vec4 w = weights[i];
        // Weights are scaled to add up to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A total of
        // 0 has nothing to divide by and is refused.
        const float total = w.x + w.y + w.z + w.w;
        if (!(total > 0.f)) return r.Fail(what + " has a vertex with no bone weight");
        out.boneIndices.push_back(glm::u16vec4(joints[i]));
        out.boneWeights.push_back(w / total);
      }
    }
    std::vector<uint32_t> idx;
    if (prim.indices >= 0) {
      if (!r.ReadIndices(prim.indices, n, idx, what + " indices")) return false;
    } else {
      // Without an index list the vertices are taken in order, three to a triangle.
      idx.resize(n);
      for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
    }
    if (idx.size() % 3) return r.Fail(what + " has a triangle list that is not a multiple of 3");
    // Mirroring turns the winding: swap two corners of each triangle.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      out.indices.push_back(base + idx[t]);
      out.indices.push_back(base + idx[t + 2]);
      out.indices.push_back(base + idx[t + 1]);
    }
  }
  // Done once at the end, when the positions of all primitives are in.
  out.RecalculateBounds();
  return true;
}

// Fills one clip from a glTF animation. The channels still hold the file's node numbers on return,
// and ParseModel translates them afterwards.
bool ReadClip(const tinygltf::Model& g, const tinygltf::Animation& ga, Reader& r, AnimationClip& out) {
  out.name = ga.name;
  const std::string where = "clip \"" + ga.name + "\"";
  for (size_t ci = 0; ci < ga.channels.size(); ++ci) {
    const tinygltf::AnimationChannel& gc = ga.channels[ci];
    const std::string what = where + " channel " + std::to_string(ci);
    if (gc.target_node < 0 || static_cast<size_t>(gc.target_node) >= g.nodes.size())
      return r.Fail(what + " targets no node");
    if (gc.sampler < 0 || static_cast<size_t>(gc.sampler) >= ga.samplers.size())
      return r.Fail(what + " has no sampler");
    const tinygltf::AnimationSampler& s = ga.samplers[static_cast<size_t>(gc.sampler)];
    Channel c;
    c.node = gc.target_node;
    int comps = 3;
    if (gc.target_path == "translation") {
      c.path = ChannelPath::Translation;
    } else if (gc.target_path == "rotation") {
      c.path = ChannelPath::Rotation;
      comps = 4;
    } else if (gc.target_path == "scale") {
      c.path = ChannelPath::Scale;
    } else {
      continue;  // morph weights: nothing of ours reads them
    }
    // A sampler that names no interpolation is linear by glTF's own default. Cubic splines end in
    // the error below.
    if (s.interpolation == "LINEAR" || s.interpolation.empty()) {
      c.interpolation = Interpolation::Linear;
    } else if (s.interpolation == "STEP") {
      c.interpolation = Interpolation::Step;
    } else {
      return r.Fail(what + " uses " + s.interpolation + " keys; only LINEAR and STEP are read");
    }
    std::vector<glm::vec4> times;
    if (!r.Read(s.input, 1, times, what + " times") || !r.Read(s.output, comps, c.values, what + " values"))
      return false;
    // Sampling takes the first and last key without asking whether there are any, so this is where
    // a channel is held to at least one key and one value per key.
    if (times.empty() || times.size() != c.values.size())
      return r.Fail(what + " has keys and values of different counts");
    for (size_t i = 0; i < times.size(); ++i) {
      // Two keys may share a time; the sampling code allows for a span of 0.
      if (i > 0 && times[i].x < times[i - 1].x) return r.Fail(what + " has keys out of order");
      c.times.push_back(times[i].x);
    }
    // Scale passes through unchanged, because mirroring an axis does not alter how far it is
    // stretched.
    for (glm::vec4& v : c.values) {
      if (c.path == ChannelPath::Rotation) {
        // The values are stored as x, y, z, w while glm's constructor takes w first, hence the
        // reordering on the way in and out. Normalising here gives slerp the unit quaternions it
        // expects.
        const glm::quat q = ToOurs(glm::normalize(glm::quat(v.w, v.x, v.y, v.z)));
        v = glm::vec4(q.x, q.y, q.z, q.w);
      } else if (c.path == ChannelPath::Translation) {
        v = glm::vec4(ToOurs(glm::vec3(v)), 0.f);
      }
    }
    // The clip is as long as its latest channel; shorter ones hold their last value until then.
    out.length = std::max(out.length, c.times.back());
    out.channels.push_back(std::move(c));
  }
  return true;
}

}  // namespace

// Returns null on any fault, with the reason in `error` if the caller passed one. The stages build
// on each other: node order, then meshes, skins, bind poses, coarse copies and finally clips.
std::shared_ptr<ModelAsset> ParseModel(const std::vector<unsigned char>& bytes, const std::string& file,
                                       std::string* error) {
  tinygltf::TinyGLTF loader;
  // Our models carry no images; a file with one is still read, its pictures ignored.
  loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                           void*) { return true; },
                        nullptr);
  tinygltf::Model g;
  std::string err, warn;
  if (bytes.empty() ||
      !loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()))) {
    if (error) *error = file + ": not a readable glTF binary" + (err.empty() ? std::string() : " (" + err + ")");
    return nullptr;
  }
  auto model = std::make_shared<ModelAsset>();
  model->file = file;
  Reader r(g, file);
  auto fail = [&]() -> std::shared_ptr<ModelAsset> {
    if (error) *error = r.error;
    return nullptr;
  };

  // Nodes, parents first: walk the default scene (or every root) depth first.
  std::vector<int> parentOf(g.nodes.size(), -1);
  // Gives each node its one parent. A second claim on a child, or a node listing itself, is
  // refused here; a longer loop gets past this and shows up after the walk.
  for (size_t i = 0; i < g.nodes.size(); ++i)
    for (int c : g.nodes[i].children) {
      if (c < 0 || static_cast<size_t>(c) >= g.nodes.size() || parentOf[static_cast<size_t>(c)] != -1 ||
          static_cast<size_t>(c) == i) {
        r.Fail("node \"" + g.nodes[i].name + "\" has a child that is missing or has two parents");
        return fail();
      }
      parentOf[static_cast<size_t>(c)] = static_cast<int>(i);
    }
  std::vector<int> order, ourIndex(g.nodes.size(), -1);
  std::vector<int> stack;
  // Every root is walked, whichever scene lists it. Roots and children are pushed in reverse so
  // that they are popped in file order: roots 0 and 4, with 1 and 2 under 0, come out as 0, 1, 2,
  // 4.
  for (size_t i = g.nodes.size(); i-- > 0;)
    if (parentOf[i] == -1) stack.push_back(static_cast<int>(i));
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    // ourIndex maps a node's number in the file to its place in model->nodes. Parents, joints and
    // animation channels all have to go through it.
    ourIndex[static_cast<size_t>(n)] = static_cast<int>(order.size());
    order.push_back(n);
    const auto& kids = g.nodes[static_cast<size_t>(n)].children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  // In a loop such as A to B to A each node has a parent, so none of them is a root and the walk
  // never reaches them. The shorter count gives that away.
  if (order.size() != g.nodes.size()) {
    r.Fail("the node tree has a cycle");
    return fail();
  }

  std::vector<int> meshIndex(g.meshes.size(), -1);
  for (int n : order) {
    const tinygltf::Node& gn = g.nodes[static_cast<size_t>(n)];
    ModelNode node;
    node.name = gn.name;
    node.parent =
        parentOf[static_cast<size_t>(n)] < 0 ? -1 : ourIndex[static_cast<size_t>(parentOf[static_cast<size_t>(n)])];
    // A node may give a matrix instead of separate parts. The lengths of its first three columns
    // are the scale, and dividing them out leaves the rotation: three columns of length 2 give a
    // scale of 2 and unit axes.
    if (gn.matrix.size() == 16) {
      glm::mat4 m;
      for (int k = 0; k < 16; ++k) m[k / 4][k % 4] = static_cast<float>(gn.matrix[static_cast<size_t>(k)]);
      m = ToOurs(m);
      node.rest.translation = glm::vec3(m[3]);
      node.rest.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
      node.rest.rotation =
          glm::quat_cast(glm::mat3(glm::vec3(m[0]) / node.rest.scale.x, glm::vec3(m[1]) / node.rest.scale.y,
                                   glm::vec3(m[2]) / node.rest.scale.z));
    } else {
      if (gn.translation.size() == 3)
        node.rest.translation = ToOurs(glm::vec3(gn.translation[0], gn.translation[1], gn.translation[2]));
      if (gn.rotation.size() == 4)
        node.rest.rotation =
            ToOurs(glm::normalize(glm::quat(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                                            static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2]))));
      if (gn.scale.size() == 3) node.rest.scale = glm::vec3(gn.scale[0], gn.scale[1], gn.scale[2]);
    }
    if (gn.mesh >= 0) {
      if (static_cast<size_t>(gn.mesh) >= g.meshes.size()) {
        r.Fail("node \"" + gn.name + "\" names a missing mesh");
        return fail();
      }
      // A mesh is read when the first node that draws it comes up, and later nodes share it.
      // Meshes that no node draws are never read.
      if (meshIndex[static_cast<size_t>(gn.mesh)] < 0) {
        auto mesh = std::make_shared<render::Mesh>();
        if (!ReadMesh(g, static_cast<size_t>(gn.mesh), r, *mesh)) return fail();
        meshIndex[static_cast<size_t>(gn.mesh)] = static_cast<int>(model->meshes.size());
        model->meshes.push_back(std::move(mesh));
      }
      node.mesh = meshIndex[static_cast<size_t>(gn.mesh)];
    }
    // Copied unchecked; the bind pose pass below tests the range for nodes that draw a mesh, the
    // ones whose skin is used.
    node.skin = gn.skin;
    model->nodes.push_back(std::move(node));
  }

  for (size_t si = 0; si < g.skins.size(); ++si) {
    const tinygltf::Skin& gs = g.skins[si];
    ModelSkin skin;
    for (int j : gs.joints) {
      if (j < 0 || static_cast<size_t>(j) >= g.nodes.size()) {
        r.Fail("skin " + std::to_string(si) + " names a missing joint");
        return fail();
      }
      // Translated to our numbering but kept in the file's order, because bone indices in the
      // vertices are positions in this list.
      skin.joints.push_back(ourIndex[static_cast<size_t>(j)]);
    }
    if (skin.joints.size() > static_cast<size_t>(render::shaders::kMaxBones)) {
      r.Fail("skin " + std::to_string(si) + " has " + std::to_string(skin.joints.size()) + " joints, at most " +
             std::to_string(render::shaders::kMaxBones) + " are drawn");
      return fail();
    }
    model->skins.push_back(std::move(skin));
  }
  // Inverse bind matrices live on the mesh each skin deforms.
  for (ModelNode& node : model->nodes) {
    if (node.mesh < 0) continue;
    render::Mesh& mesh = *model->meshes[static_cast<size_t>(node.mesh)];
    if (node.skin < 0) {
      // A skinned mesh needs a skin to say which objects its bone indices stand for.
      if (mesh.skinned()) {
        r.Fail("node \"" + node.name + "\" draws skinned mesh \"" + mesh.name + "\" with no skin");
        return fail();
      }
      continue;
    }
    if (static_cast<size_t>(node.skin) >= g.skins.size()) {
      r.Fail("node \"" + node.name + "\" names a missing skin");
      return fail();
    }
    const tinygltf::Skin& gs = g.skins[static_cast<size_t>(node.skin)];
    const size_t joints = gs.joints.size();
    std::vector<glm::vec4> ibm;
    if (gs.inverseBindMatrices >= 0) {
      if (!r.Read(gs.inverseBindMatrices, 16, ibm, "skin " + std::to_string(node.skin) + " inverse bind matrices"))
        return fail();
      // Read returns four columns per matrix, so 20 joints need 80 entries.
      if (ibm.size() != joints * 4) {
        r.Fail("skin " + std::to_string(node.skin) + " has " + std::to_string(ibm.size() / 4) + " bind matrices for " +
               std::to_string(joints) + " joints");
        return fail();
      }
    }
    // glTF takes missing inverse bind matrices as identity, so the list is filled with that first
    // and overwritten only if the file supplied some.
    mesh.bindPoses.assign(joints, glm::mat4(1.f));
    for (size_t j = 0; j < joints && !ibm.empty(); ++j)
      mesh.bindPoses[j] = ToOurs(glm::mat4(ibm[j * 4], ibm[j * 4 + 1], ibm[j * 4 + 2], ibm[j * 4 + 3]));
    // All four bone indices of a vertex must be in range, even those with a weight of 0.
    for (const glm::u16vec4& b : mesh.boneIndices)
      for (int k = 0; k < 4; ++k)
        if (b[k] >= joints) {
          r.Fail("mesh \"" + mesh.name + "\" names bone " + std::to_string(b[k]) + " of a skin with " +
                 std::to_string(joints));
          return fail();
        }
  }
  // The coarse copies hang on their full meshes and get no object of their own.
  for (ModelNode& node : model->nodes) {
    const std::string_view name = node.name;
    // The name has to be longer than the suffix, so that something is left to look up as the full
    // mesh's node.
    if (node.mesh < 0 || name.size() <= kCoarseSuffix.size() || !name.ends_with(kCoarseSuffix)) continue;
    const int full = model->FindNode(name.substr(0, name.size() - kCoarseSuffix.size()));
    if (full < 0 || model->nodes[static_cast<size_t>(full)].mesh < 0) {
      r.Fail("coarse mesh node \"" + node.name + "\" has no full mesh node beside it");
      return fail();
    }
    render::Mesh& fullMesh = *model->meshes[static_cast<size_t>(model->nodes[static_cast<size_t>(full)].mesh)];
    auto coarse = model->meshes[static_cast<size_t>(node.mesh)];
    // A coarse mesh takes the place of the full one on the same bones, so both must be skinned or
    // both rigid, with equally many bind poses. The comparison needs the poses assigned in the
    // pass above.
    if (coarse->skinned() != fullMesh.skinned() || coarse->bindPoses.size() != fullMesh.bindPoses.size()) {
      r.Fail("coarse mesh node \"" + node.name + "\" is not skinned to the same bones as its full mesh");
      return fail();
    }
    fullMesh.lowDetail = coarse;
    // With its mesh cleared, the node gets no renderer in Model::Build. The mesh itself stays in
    // model->meshes.
    node.mesh = -1;
    node.skin = -1;
  }
  for (const tinygltf::Animation& ga : g.animations) {
    AnimationClip clip;
    if (!ReadClip(g, ga, r, clip)) return fail();
    // ReadClip checked these against the file's node count, so the lookup stays within ourIndex.
    for (Channel& c : clip.channels) c.node = ourIndex[static_cast<size_t>(c.node)];
    PackClipKeys(clip);
    model->clips.push_back(std::move(clip));
  }
  return model;
}

namespace {
// Guards ModelCache, which does no locking itself.
std::mutex g_cacheMutex;
ReadsUnderWay g_modelReads;
std::map<std::string, std::shared_ptr<const ModelAsset>>& ModelCache() {
  // Never freed: the models last as long as the process, whose exit need not take them apart.
  static auto& cache = *new std::map<std::string, std::shared_ptr<const ModelAsset>>;
  return cache;
}
}  // namespace

// Waits for reads under way before clearing, since one that finished later would put back what it
// read earlier. Models already handed out live on with their holders.
void ClearModelCache() {
  std::unique_lock lock(g_cacheMutex);
  g_modelReads.WaitForAll(lock);
  ModelCache().clear();
}

// Replaces an entry of the same name; components that already hold the old model go on using it.
void PutModel(const std::string& file, std::shared_ptr<const ModelAsset> model) {
  std::lock_guard lock(g_cacheMutex);
  ModelCache()[file] = std::move(model);
}

// The answer can be out of date once the lock is released. Callers use it to skip needless work,
// and LoadModel looks again for itself.
bool IsModelKept(const std::string& file) {
  std::lock_guard lock(g_cacheMutex);
  return ModelCache().contains(file);
}

// Skips empty names, models already kept and repeats, so each missing file is handed out once.
// Errors are dropped: a file that failed has no entry, and the next LoadModel reads it again and
// can report why.
void PreloadModels(const std::vector<std::string>& files) {
  std::vector<std::string> missing;
  for (const std::string& f : files)
    if (!f.empty() && !IsModelKept(f) && std::find(missing.begin(), missing.end(), f) == missing.end())
      missing.push_back(f);
  ForEachIndexOnThreads(missing.size(), 8, [&](size_t i) { LoadModel(missing[i], nullptr); });
}

// Returns the kept model or reads the file and keeps the result. A failure is not kept, and on a
// hit `error` is left untouched.
std::shared_ptr<const ModelAsset> LoadModel(const std::string& file, std::string* error) {
  // A file being read on another thread is waited for rather than read twice.
  ReadsUnderWay::Turn turn(g_modelReads, g_cacheMutex, file);
  // Comes after the turn has begun, because the thread waited for may just have stored this file.
  if (auto it = ModelCache().find(file); it != ModelCache().end()) return it->second;
  turn.Claim();
  const std::filesystem::path path = platform::AssetPath(file);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": no such model file";
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  std::error_code ec;
  // The size serves only to reserve memory. If it cannot be had, the loop below still reads the
  // whole file.
  if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec) bytes.reserve(static_cast<size_t>(size));
  // The last block usually comes up short: read() then reports failure, but gcount() still tells
  // how many bytes arrived. A file of 20000 bytes gives 16384, then 3616, then 0, which ends the
  // loop.
  char block[1 << 14];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.insert(bytes.end(), block, block + in.gcount());
  std::shared_ptr<const ModelAsset> model = ParseModel(bytes, file, error);
  if (!model) return nullptr;
  // The lock covers only the store, so other files can be looked up while this one is read and
  // parsed.
  std::lock_guard lock(g_cacheMutex);
  ModelCache()[file] = model;
  return model;
}

// ---------------------------------------------------------------------------------------------
// Sampling

namespace {
// The first key after `time`, which lies strictly inside the keys. Clips have evenly spaced
// keys, so the spacing points at it and a step or two settles it; keys spaced otherwise are
// searched.
size_t ChannelKeyAfter(const std::vector<float>& t, float time) {
  // Needs at least two keys, which follows from a time strictly between the first and the last.
  const size_t last = t.size() - 1;
  const float span = t[last] - t.front();
  if (span > 0.f) {
    // With keys at 0, 0.1, 0.2, 0.3 and 0.4 and a time of 0.25, the guess is 2.5 and `hi` starts
    // at 3. Since 0.2 <= 0.25 < 0.3, that is the answer at once.
    float guess = (time - t.front()) / span * static_cast<float>(last);
    if (!(guess >= 0.f)) guess = 0.f;  // also a time that is not a number
    guess = std::min(guess, static_cast<float>(last));
    // Kept from 1 to `last` so that both t[hi - 1] and t[hi] exist.
    size_t hi = std::clamp(static_cast<size_t>(guess) + 1, size_t{1}, last);
    // Looks for t[hi - 1] <= time < t[hi], moving one key at a time. A time that is NaN fails both
    // tests and returns straight away with the first pair. If three tries do not settle it, the
    // binary search below does.
    for (int tries = 0; tries < 3; ++tries) {
      if (t[hi - 1] > time) {
        --hi;
      } else if (t[hi] <= time) {
        ++hi;
      } else {
        return hi;
      }
      if (hi < 1 || hi > last) break;
    }
  }
  return static_cast<size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
}

// The value between two keys a fraction `f` of the way from `a` to `b`.
glm::vec4 ChannelBetweenKeys(const Channel& c, const glm::vec4& a, const glm::vec4& b, float f) {
  // Rotations follow the arc between the two quaternions; translation and scale are mixed
  // component by component.
  if (c.path == ChannelPath::Rotation) {
    const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), f);
    return {q.x, q.y, q.z, q.w};
  }
  return glm::mix(a, b, f);
}

// The turn between the rotation keys `a` and `b` (x, y, z, w), as glm::slerp works it out
// before it looks at the fraction.
AnimationClip::Turn TurnBetween(const glm::vec4& a, const glm::vec4& b) {
  AnimationClip::Turn turn;
  float cosTheta = glm::dot(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z));
  // A quaternion and its negative are the same rotation. A negative cosine means that the stored
  // pair goes the long way round, so the second key is flipped: -0.9 becomes 0.9.
  if (cosTheta < 0.f) {
    turn.flip = true;
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations the sine would be close to 0 and is divided by later, so `arc`
  // stays false and SlerpAcross mixes linearly. The limit has to match glm's for both routes to
  // agree.
  if (!(cosTheta > 1.f - glm::epsilon<float>())) {
    turn.arc = true;
    turn.angle = std::acos(cosTheta);
    turn.sinAngle = std::sin(turn.angle);
  }
  return turn;
}

// glm::slerp(a, b, f) from the turn worked out beforehand: the very same operations on the very
// same values, less the ones that do not depend on `f`.
glm::vec4 SlerpAcross(const glm::vec4& a, const glm::vec4& b, const AnimationClip::Turn& turn, float f) {
  const glm::quat x(a.w, a.x, a.y, a.z);
  const glm::quat z = turn.flip ? -glm::quat(b.w, b.x, b.y, b.z) : glm::quat(b.w, b.x, b.y, b.z);
  glm::quat q;
  if (turn.arc) {
    // Halfway along, with an angle of 1 radian, both ends get sin(0.5) / sin(1), about 0.57. The
    // weights add up to more than 1, which keeps the result at unit length.
    q = (std::sin((1.f - f) * turn.angle) * x + std::sin(f * turn.angle) * z) / turn.sinAngle;
  } else {
    q = glm::quat(glm::mix(x.w, z.w, f), glm::mix(x.x, z.x, f), glm::mix(x.y, z.y, f), glm::mix(x.z, z.z, f));
  }
  return {q.x, q.y, q.z, q.w};
}

// Sets one part of the pose and leaves the other two alone, so parts that no channel drives keep
// what the caller put there.
void PutChannelValue(ChannelPath path, const glm::vec4& v, Pose& p) {
  switch (path) {
    case ChannelPath::Translation: p.translation = glm::vec3(v); break;
    case ChannelPath::Rotation: p.rotation = glm::quat(v.w, v.x, v.y, v.z); break;
    case ChannelPath::Scale: p.scale = glm::vec3(v); break;
  }
}
}  // namespace

// Everything is cleared first, so a clip that does not qualify is left with empty sharedTimes, and
// SampleClip then goes channel by channel. It must be run again if the channels change, since the
// packed data is a copy.
void PackClipKeys(AnimationClip& clip) {
  clip.sharedTimes.clear();
  clip.packedValues.clear();
  clip.turns.clear();
  if (clip.channels.empty()) return;
  const std::vector<float>& times = clip.channels.front().times;
  // A single channel with other key times rules out the packed form for the whole clip.
  for (const Channel& c : clip.channels)
    if (c.times != times || c.values.size() != times.size()) return;
  clip.sharedTimes = times;
  clip.packedValues.reserve(times.size() * clip.channels.size());
  // Laid out key by key, so one moment's values lie side by side: with 3 channels, channel 1 at
  // key 2 is at 2 * 3 + 1 = 7.
  for (size_t k = 0; k < times.size(); ++k)
    for (const Channel& c : clip.channels) clip.packedValues.push_back(c.values[k]);
  const size_t n = clip.channels.size();
  // There is one turn per gap between keys, hence one row fewer than keys. This needs at least one
  // key, which ReadClip ensures. Entries of channels that are not rotations stay at their
  // defaults.
  clip.turns.resize((times.size() - 1) * n);
  for (size_t k = 0; k + 1 < times.size(); ++k)
    for (size_t i = 0; i < n; ++i)
      if (clip.channels[i].path == ChannelPath::Rotation)
        clip.turns[k * n + i] = TurnBetween(clip.packedValues[k * n + i], clip.packedValues[(k + 1) * n + i]);
}

// Holds the first value before the first key and the last value after the last. It takes no
// account of looping, and the channel must have a key.
glm::vec4 SampleChannel(const Channel& c, float time) {
  const auto& t = c.times;
  if (time <= t.front()) return c.values.front();
  if (time >= t.back()) return c.values.back();
  const size_t hi = ChannelKeyAfter(t, time);
  const size_t lo = hi - 1;
  // A stepped channel keeps the earlier key's value until the next key is reached.
  if (c.interpolation == Interpolation::Step) return c.values[lo];
  const float span = t[hi] - t[lo];
  // With keys at 1.0 and 1.5, a time of 1.2 gives 0.4. A span of 0 would divide by zero, so it
  // takes the earlier key.
  const float f = span > 0.f ? (time - t[lo]) / span : 0.f;
  return ChannelBetweenKeys(c, c.values[lo], c.values[hi], f);
}

// slots[i] is the index in `poses` that channel i writes to, and a negative one skips the channel.
// `slots` needs an entry for each channel, and `poses` must reach the highest slot.
void SampleClip(const AnimationClip& clip, float time, const std::vector<int>& slots, std::vector<Pose>& poses) {
  const std::vector<float>& t = clip.sharedTimes;
  if (t.empty()) {
    for (size_t i = 0; i < clip.channels.size(); ++i)
      if (slots[i] >= 0)
        PutChannelValue(clip.channels[i].path, SampleChannel(clip.channels[i], time),
                        poses[static_cast<size_t>(slots[i])]);
    return;
  }
  // The keys around `time` are found once for every channel; each channel then reads as
  // SampleChannel would.
  const size_t n = clip.channels.size();
  size_t lo = 0, hi = 0;
  bool between = false;
  float f = 0.f;
  if (time <= t.front()) {
    lo = hi = 0;
  } else if (time >= t.back()) {
    lo = hi = t.size() - 1;
  } else {
    hi = ChannelKeyAfter(t, time);
    lo = hi - 1;
    between = true;
    const float span = t[hi] - t[lo];
    f = span > 0.f ? (time - t[lo]) / span : 0.f;
  }
  // Rows of n values for the two keys; the channel number indexes both.
  const glm::vec4* a = clip.packedValues.data() + lo * n;
  const glm::vec4* b = clip.packedValues.data() + hi * n;
  // The turns are used only if their count fits the keys. Without them, rotations go through
  // ChannelBetweenKeys.
  const AnimationClip::Turn* turns =
      between && clip.turns.size() == (t.size() - 1) * n ? clip.turns.data() + lo * n : nullptr;
  for (size_t i = 0; i < n; ++i) {
    if (slots[i] < 0) continue;
    const Channel& c = clip.channels[i];
    // The earlier key's value stands as it is for stepped channels and for times at or beyond
    // either end.
    glm::vec4 v = a[i];
    if (between && c.interpolation == Interpolation::Linear) {
      if (c.path != ChannelPath::Rotation) {
        v = glm::mix(a[i], b[i], f);
      } else {
        v = turns ? SlerpAcross(a[i], b[i], turns[i], f) : ChannelBetweenKeys(c, a[i], b[i], f);
      }
    }
    PutChannelValue(c.path, v, poses[static_cast<size_t>(slots[i])]);
  }
}

// Brings a time into the range from 0 up to but not including `length`, with the result std::fmod
// would give: 7.5 in a clip of 2 is floor(3.75) = 3 whole loops, leaving 1.5.
float LoopTime(float time, float length) {
  // Negative times, NaN, a length of 0 or less and very large quotients all go to fmod. It keeps
  // the sign, so -0.5 in a clip of 2 stays -0.5, and a length of 0 gives NaN.
  if (!(time >= 0.f) || !(length > 0.f) || !(time < length * 16777216.f)) return std::fmod(time, length);
  if (time < length) return time;
  // With a whole quotient n below 2^24, n * length has at most 48 significant bits, so in double
  // time - n * length comes out exact, and that is what fmod gives. A quotient rounded to the
  // next whole number (a time a hair from a whole loop) leaves the range, and fmod decides.
  const double x = time, y = length;
  const double r = x - std::floor(x / y) * y;
  if (r < 0.0 || r >= y) return std::fmod(time, length);
  return static_cast<float>(r);
}

// A weight of 0 gives `a` and 1 gives `b`. Rotations take the shorter way round, while the other
// parts are mixed linearly.
Pose Blend(const Pose& a, const Pose& b, float w) {
  return {glm::mix(a.translation, b.translation, w), glm::slerp(a.rotation, b.rotation, w),
          glm::mix(a.scale, b.scale, w)};
}

}  // namespace engine::animation
