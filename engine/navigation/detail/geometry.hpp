#pragma once
// The bake's input, gathered from the scene: the collider shapes as world-space triangles, one
// chunk per collider with its bounds, and the authored links. No Recast type here.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/navigation/off_mesh_link.hpp"
#include "engine/navigation/settings.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::nav::detail {

struct SourceGeometry {
  struct Chunk {
    glm::vec3 lo{0.f}, hi{0.f};
    int firstTriangle = 0;
    int triangleCount = 0;
    bool walkable = false;  // on a walkable layer: its flat enough tops become ground
  };
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each, counter-clockwise seen from outside
  std::vector<Chunk> chunks;
  glm::vec3 lo{0.f}, hi{0.f};

  bool empty() const { return chunks.empty(); }
  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

struct LinkSource {
  glm::vec3 start{0.f}, end{0.f};
  bool biDirectional = true;
  int area = kJumpArea;
  Ref<OffMeshLink> owner;
};

// Bit for bit the same input.
bool SameGeometry(const SourceGeometry& a, const SourceGeometry& b);

// Active once every parent is, whatever its scene.
bool ActiveChain(const GameObject& go);
// An object the bake sees: in a live scene, and active once every parent is (this also holds
// for a scene whose objects are still waking up).
bool CountsForBake(const GameObject& go);

// Which objects a collection sees; CountsForBake when empty.
using BakeCounts = std::function<bool(const GameObject&)>;
SourceGeometry CollectGeometry(const World& world, const Settings& settings, const BakeVolume* volume,
                               const BakeCounts& counts = {});
std::vector<LinkSource> CollectLinks(const World& world, const BakeVolume* volume);

}  // namespace engine::nav::detail
