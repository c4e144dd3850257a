#pragma once
// The placeholder bodies as data: a skeleton of named bones in a bind pose, the low-poly shapes
// that ride each bone, and clips as functions of time that pose the bones.
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace modelgen {

struct Bone {
  std::string name;
  int parent = -1;    // index into the skeleton
  glm::vec3 head{0};  // m, where the bone starts, in model space (the body faces +Z, +X right, +Y up)
};

enum class Shape { Box, Sphere };

struct Part {
  int bone = 0;
  Shape shape = Shape::Box;
  glm::vec3 center{0};  // m, model space in the bind pose
  glm::vec3 size{0.1f};
  glm::vec4 color{1};
  bool detail = false;  // left out of the coarse copy
};

// A pose at one time: Euler angles in degrees per bone (X pitch, Y yaw, Z roll, applied Z, X, Y)
// and a shift of the hips.
struct Pose {
  std::map<std::string, glm::vec3> euler;
  glm::vec3 hips{0};
};

struct Clip {
  std::string name;
  float length = 1.f;  // s
  std::function<void(float t, Pose&)> pose;
};

struct Body {
  std::string file;  // "boy.glb"
  std::vector<Bone> bones;
  std::vector<Part> parts;
  std::vector<Clip> clips;
  int BoneIndex(const std::string& name) const;
};

// Every body the game places, by file name.
std::vector<Body> AllBodies();

}  // namespace modelgen
