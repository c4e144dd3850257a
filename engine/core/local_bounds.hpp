#pragma once
// A component that knows the extent of its object's shape in the object's own space (a mesh),
// for the modules that fit something to it without knowing where the shape comes from: a box
// collider left without a size takes these bounds.
#include <glm/glm.hpp>
#include <optional>

namespace engine {

struct LocalBox {
  glm::vec3 min{0.f};  // m, in the object's space, before its scale
  glm::vec3 max{0.f};
};

class LocalBoundsSource {
 public:
  virtual ~LocalBoundsSource() = default;
  // Null when the shape is empty.
  virtual std::optional<LocalBox> LocalBounds() = 0;
};

}  // namespace engine
