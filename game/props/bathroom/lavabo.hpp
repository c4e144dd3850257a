#pragma once
// The wash basin, where the player washes his hands (1.25 s of running water), and the shower,
// which runs for 2 s; the bath tub locks the shower once drained and frees it when filling.
#include "engine/core/routine.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class PlayerAudio;

class Lavabo : public SetPosInteractableObject {
  LW_COMPONENT(Lavabo, SetPosInteractableObject)

 public:
  static constexpr double kWashSeconds = 1.25;  // s of running water

  engine::Ref<engine::render::ParticleSystem> waterFlow;  // scene: the running water
  engine::Ref<PlayerAudio> playerAudio;                   // scene: the basin's own voice

  static void Describe(engine::Fields<Lavabo>& f);

  // The use event, then the player brought to the basin washes his hands.
  void Use() override;

 private:
  engine::Routine IEWashHand();
};

class LotusShower : public InteractableObject {
  LW_COMPONENT(LotusShower, InteractableObject)

 public:
  static constexpr double kShowerSeconds = 2.0;  // s of running water

  engine::Ref<engine::render::ParticleSystem> ShowerWaterEffect;  // scene: the water
  engine::Ref<PlayerAudio> playerAudio;                           // scene: the shower's own voice

  static void Describe(engine::Fields<LotusShower>& f);

  // 2 s of water, then the use event.
  void Use() override;

 private:
  engine::Routine IEShower();
};

}  // namespace game
