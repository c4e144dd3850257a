#pragma once
// The kitchen's microwave oven, a prank spot: its door opens for Mother and the egg placed in it
// bursts.
#include "engine/animation/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class MicrowaveOven : public InteractableObject {
  LW_COMPONENT(MicrowaveOven, InteractableObject)

 public:
  engine::Ref<engine::animation::Animator> doorAnimator;        // scene: trigger "Open"
  engine::Ref<engine::render::ParticleSystem> explosionEffect;  // scene: the egg bursting
  engine::Ref<engine::GameObject> placedObject;                 // the egg put inside

  static void Describe(engine::Fields<MicrowaveOven>& f);

  void OpenDoor();
  // The egg inside bursts: hidden, its sound once, the effect played.
  void Explode();
  // An egg put inside: the microwave prank.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;

  bool doorOpened() const { return doorOpened_; }

 private:
  bool doorOpened_ = false;
};

}  // namespace game
