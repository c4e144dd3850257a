#pragma once
// A mark laid flat on a surface (a puddle, a stain, a scorch): a lit, blended patch in the
// object's XZ plane facing its +Y, pulled toward the camera in depth so it never fights the
// floor it lies on.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.hpp"

namespace engine::render {

class Decal : public Component {
  LW_COMPONENT(Decal, Component)

 public:
  glm::vec2 size{1.f, 1.f};  // m along the object's X and Z
  glm::vec4 color{0.3f, 0.5f, 0.9f, 0.8f};
  std::string texture = "soft_circle";  // its alpha shapes the mark
  float glossiness = 0.6f;              // wet marks shine

  static void Describe(Fields<Decal>& f) {
    f("size", &Decal::size)("color", &Decal::color)("texture", &Decal::texture)("glossiness", &Decal::glossiness);
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
