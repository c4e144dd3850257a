#pragma once
// A tap: the hand button turns it on and off by hand; handed the pacifier or the baby bottle it
// runs the water for a while by itself (the cold tap rinses the bottle, the hot tap fills it)
// without changing whether it counts as on.
#include "engine/core/event_list.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class PlayerAudio;

class WaterTap : public SetPosInteractableObject {
  LW_COMPONENT(WaterTap, SetPosInteractableObject)

 public:
  static constexpr double kPacifierSeconds = 1.1666666;  // s of water for the pacifier
  static constexpr double kBottleSeconds = 2.75;         // s of water for the bottle

  engine::EventList OnOpen;                                     // scene: run when the tap is turned on by hand
  engine::EventList OnClose;                                    // scene: run when the tap is turned off by hand
  engine::Ref<PlayerAudio> playerAudio;                         // scene: the tap's own voice
  engine::Ref<engine::render::ParticleSystem> waterFlowEffect;  // scene: the running water
  bool isOpen = false;                                          // turned on by hand

  static void Describe(engine::Fields<WaterTap>& f);
  static void RegisterMethods(engine::MethodBuilder<WaterTap>& m);

  void Use() override;
  // Turns the tap on or off by hand.
  void OnOff();
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  // Always false: the tap can always be aimed at.
  bool IsRequiredObject() const override { return false; }

 private:
  void RunWater(double seconds);
  engine::Routine IEAction(double seconds);
};

}  // namespace game
