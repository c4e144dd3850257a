#pragma once
// The kitchen's microwave oven, a prank prop: given the egg it closes its door, cooks for 10 s and
// sends Mother to it; her routine opens the door and makes the egg burst.
#include "engine/animation/animator.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class PlayerAudio;

class MicrowaveOven : public PrankNeighbourPos {
  LW_COMPONENT(MicrowaveOven, PrankNeighbourPos)

 public:
  static constexpr double kHumDelay = 0.5;      // s from the door's closing to the hum
  static constexpr double kCookSeconds = 10.0;  // s of humming before the oven is done

  engine::Ref<engine::animation::Animator> door;              // scene: triggers "Close" and "Open"
  engine::Ref<engine::render::ParticleSystem> exlpodeEffect;  // scene: the egg bursting
  engine::Ref<PlayerAudio> playerAudio;                       // scene: the oven's own voice

  static void Describe(engine::Fields<MicrowaveOven>& f);

  // The egg put inside: door closed, the oven run, then the prank.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void OnPrankDone() override;
  // The egg back at its start (still hidden), the oven free.
  void ResetPrankObject() override;
  void OnEnable() override;

  void CloseDoor();
  void OpenDoor();
  // The egg inside bursts: hidden, its sound once, the effect played.
  void Explode();

  bool doorOpened() const { return doorOpened_; }
  bool cooking() const { return cooking_; }

 private:
  engine::Routine IECook();
  bool doorOpened_ = false;
  bool cooking_ = false;
};

}  // namespace game
