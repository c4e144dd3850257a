#pragma once
// A model as read from a glTF 2.0 binary (.glb): its node tree with the rest pose, its meshes
// (skinned or rigid, with the coarse copy for distance), its skins and its clips. Coordinates are
// converted to ours on reading (glTF is right-handed, we are left-handed: X is mirrored), so the
// rest of the engine never sees the file's conventions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.hpp"

namespace engine::animation {

// A local pose: translation, rotation, scale.
struct Pose {
  glm::vec3 translation{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
};

enum class Interpolation { Linear, Step };
enum class ChannelPath { Translation, Rotation, Scale };

// One animated property of one node.
struct Channel {
  int node = -1;  // index into the model's nodes
  ChannelPath path = ChannelPath::Translation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;       // s, ascending
  std::vector<glm::vec4> values;  // xyz for translation and scale; a quaternion (x, y, z, w) for rotation
};

struct AnimationClip {
  std::string name;
  float length = 0.f;  // s: the last key of any channel
  std::vector<Channel> channels;
  // Where every channel has the same key times (as in the files the game reads): those times once,
  // and per key the value of each channel in turn, so a sample reads two keys side by side. Both
  // empty otherwise; `PackClipKeys` fills them.
  std::vector<float> sharedTimes;
  std::vector<glm::vec4> packedValues;
  // With the shared keys, per span between two keys and channel (span k of channel i at
  // k * channels + i): how a rotation turns across it, worked out once, so that a sample pays
  // only for the part that depends on its time.
  struct Turn {
    float angle = 0.f;     // rad between the two keys
    float sinAngle = 0.f;  // its sine
    bool arc = false;      // along the great arc (else the keys are so close they are blended)
    bool flip = false;     // the second key is negated to take the short way
  };
  std::vector<Turn> turns;
};

struct ModelNode {
  std::string name;
  int parent = -1;  // index of the parent node; -1 for a root
  Pose rest;
  int mesh = -1;  // index into the meshes; -1 for a bone or an empty node
  int skin = -1;  // index into the skins for a skinned mesh
};

struct ModelSkin {
  std::vector<int> joints;  // node indices, in the order of the mesh's bone indices
};

struct ModelAsset {
  std::string file;              // asset-relative, for messages
  std::vector<ModelNode> nodes;  // a parent always comes before its children
  std::vector<std::shared_ptr<render::Mesh>> meshes;
  std::vector<ModelSkin> skins;
  std::vector<AnimationClip> clips;

  const AnimationClip* FindClip(std::string_view name) const;
  int FindNode(std::string_view name) const;  // -1 when absent
  size_t triangleCount() const;               // of the full-detail meshes
};

// Nodes whose name ends in this carry the coarse copy of the mesh of the node named without it.
inline constexpr std::string_view kCoarseSuffix = "_LOD1";

// The model in `bytes` (a .glb), or null with `error` naming `file` and what is wrong with it.
std::shared_ptr<ModelAsset> ParseModel(const std::vector<unsigned char>& bytes, const std::string& file,
                                       std::string* error);
// An asset-relative model file ("models/boy.glb"), read once and kept; null with `error` when it
// cannot be read. A failed read is not kept.
std::shared_ptr<const ModelAsset> LoadModel(const std::string& file, std::string* error);
// Reads the files of `files` that are not kept yet, on several threads, and keeps them as
// LoadModel does; one that cannot be read is left for LoadModel to report.
void PreloadModels(const std::vector<std::string>& files);
// The file has been read and is kept.
bool IsModelKept(const std::string& file);
void ClearModelCache();
// Keeps a model under a file name as if it had been read from it (models made in code).
void PutModel(const std::string& file, std::shared_ptr<const ModelAsset> model);

// Fills the clip's shared keys when its channels have the same key times (done on reading a file).
void PackClipKeys(AnimationClip& clip);

// The value of one channel at `time` (clamped to its keys).
glm::vec4 SampleChannel(const Channel& channel, float time);
// Writes every channel of `clip` at `time` into `poses` (indexed by `slots[channel]`, skipping -1).
void SampleClip(const AnimationClip& clip, float time, const std::vector<int>& slots, std::vector<Pose>& poses);
Pose Blend(const Pose& a, const Pose& b, float weight);

}  // namespace engine::animation
