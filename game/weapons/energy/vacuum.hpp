#pragma once
// The vacuum cleaner ("Máy hút bụi"): switched on and off by the player's target button. While on,
// its suction particles play, "vacum_loop" loops on its voice and its suction volume (a vacuum
// trigger) is live; a drop always switches it off.
#include "game/core/interaction/interactable_object.hpp"

namespace engine::physics {
class Collider;
}
namespace engine::render {
class ParticleSystem;
}

namespace game {

class PlayerAudio;

class Vacuum : public InteractableObject {
  LW_COMPONENT(Vacuum, InteractableObject)

 public:
  engine::Ref<PlayerAudio> playerAudio;                    // its own voice
  engine::Ref<engine::physics::Collider> trigger;          // the suction volume, live while on
  engine::Ref<engine::render::ParticleSystem> suckEffect;  // optional
  bool IsSucking = false;

  static void Describe(engine::Fields<Vacuum>& f);

  void StartSuck();
  // Off: the voice stops, "vacum_stop" plays once, the particles stop, the volume is off.
  void StopSuck();
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
};

}  // namespace game
