#pragma once
// The watering can: held and spraying, its 3 m ray waters the withered pot it meets.
#include "game/core/interaction/interactable_object.hpp"

namespace engine::render {
class ParticleSystem;
}

namespace game {

class StateTreePot;

class WateringCan : public InteractableObject {
  LW_COMPONENT(WateringCan, InteractableObject)

 public:
  engine::Ref<engine::Transform> raycastPos;                // the spout: origin and direction of the ray
  engine::Ref<engine::render::ParticleSystem> waterEffect;  // the jet
  bool IsSpraying = false;                                  // the jet is on
  engine::Ref<StateTreePot> tree;                           // the pot being watered, or none

  static constexpr float kRayLength = 3.f;  // m

  static void Describe(engine::Fields<WateringCan>& f);

  void Update() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // The target button toggles it with IsSpraying inverted.
  void PlayWarterEfffect(bool play);
};

}  // namespace game
