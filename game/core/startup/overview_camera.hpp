#pragma once
// A slow orbit around the house and garden, the game scene's view while the scene has no
// player; it retires (deactivates itself) once the player exists. While it is the live camera the
// main camera leaves out the roof layers, so the rooms show from above like a doll's house.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera_brain.hpp"

namespace game {

class OverviewCamera : public engine::Component {
  LW_COMPONENT(OverviewCamera, engine::Component)

 public:
  engine::Ref<engine::Transform> center;    // orbit centre; centerPoint when unset
  glm::vec3 centerPoint{0.f};               // m, world
  float radius = 32.f;                      // m, horizontal distance from the centre
  float height = 20.f;                      // m above the centre
  float lookHeight = 0.f;                   // m above the centre that the camera looks at
  float degreesPerSecond = 6.f;             // orbit speed, degrees of game time per second
  float angle = 0.f;                        // degrees around the centre, 0 on the centre's +Z side
  std::vector<std::string> hiddenLayers;    // layer names the main camera leaves out while this camera is live

  static void Describe(engine::Fields<OverviewCamera>& f) {
    f("center", &OverviewCamera::center)("centerPoint", &OverviewCamera::centerPoint)("radius", &OverviewCamera::radius)(
        "height", &OverviewCamera::height)("lookHeight", &OverviewCamera::lookHeight)(
        "degreesPerSecond", &OverviewCamera::degreesPerSecond)("angle", &OverviewCamera::angle)(
        "hiddenLayers", &OverviewCamera::hiddenLayers);
  }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Puts the camera where the orbit is at `angle` now, looking at the centre.
  void Place();
  glm::vec3 Centre() const;
  bool isLive() const;

 private:
  void HideLayers(bool hide);
  int HiddenMask() const;

  int maskTaken_ = 0;  // bits this camera removed from the main camera's culling mask
};

}  // namespace game
