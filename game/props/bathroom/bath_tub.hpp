#pragma once
// The bath tub: an item put into it fills it (1 s from empty), a drain empties it; each starts
// from where the water stands, so a fill and a drain cancel each other without a jump. Filling
// frees the linked shower, draining locks it.
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class LotusShower;
class PlayerAudio;

class BathTub : public PlaceToPut {
  LW_COMPONENT(BathTub, PlaceToPut)

 public:
  engine::Ref<LotusShower> lotusShower;                         // scene: the shower the tub locks and frees
  engine::Ref<engine::render::ParticleSystem> waterFlowEffect;  // scene: the water running in
  engine::Ref<engine::Transform> waterLevel;                    // scene: the water surface
  engine::Ref<PlayerAudio> playerAudio;                         // scene: the tub's own voice
  float flushWaterY = 0.55f;                                    // m, the surface's local Y when empty
  float fillWaterY = 0.933f;                                    // m, the surface's local Y when full

  static void Describe(engine::Fields<BathTub>& f);
  static void RegisterMethods(engine::MethodBuilder<BathTub>& m);

  // The item is let go where it is and the tub fills.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void Fill();
  // Drains the tub.
  void FlushWater();

  bool filling() const { return waterFill.IsActive(); }
  bool draining() const { return waterFlush.IsActive(); }
  // The share of the way from empty to full the surface stands at (0 when the two levels are equal).
  float FullShare() const;

 private:
  engine::tween::Tween waterFill;
  engine::tween::Tween waterFlush;
};

}  // namespace game
