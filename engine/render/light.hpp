#pragma once
// The scene's directional light (the sun): it shines along its transform's +Z and casts soft
// shadows, and carries the ambient light of the scene.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine::render {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  LW_COMPONENT(Light, Component)

 public:
  glm::vec4 color{1.f, 0.96f, 0.9f, 1.f};
  float intensity = 1.f;  // factor on the colour
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.75f;                       // 0 no darkening, 1 black shadows
  float shadowDistance = 30.f;                        // m from the camera that the shadow map covers
  float shadowBias = 0.0015f;                         // depth bias in shadow-map units
  float shadowNormalBias = 0.03f;                     // m the lookup is pushed along the normal
  glm::vec4 ambientSky{0.55f, 0.62f, 0.72f, 1.f};     // ambient light from above
  glm::vec4 ambientGround{0.32f, 0.29f, 0.26f, 1.f};  // ambient light from below

  static void Describe(Fields<Light>& f) {
    f("color", &Light::color)("intensity", &Light::intensity)("shadows", &Light::shadows)(
        "shadowStrength", &Light::shadowStrength)("shadowDistance", &Light::shadowDistance)(
        "shadowBias", &Light::shadowBias)("shadowNormalBias", &Light::shadowNormalBias)(
        "ambientSky", &Light::ambientSky)("ambientGround", &Light::ambientGround);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Unit direction the light travels in (world space).
  glm::vec3 direction() const;
};

}  // namespace engine::render
