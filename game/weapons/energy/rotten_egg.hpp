#pragma once
// The rotten egg: carried and thrown. It breaks at the first contact of a throw, where an
// egg-break splat appears, soils the character it hits (`HitByShit`) and goes back hidden to its
// start place; its basket (a dispenser) shows it again when its countdown ends. Every catch logs
// its pick-up event.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class RottenEgg : public InteractableObject {
  LW_COMPONENT(RottenEgg, InteractableObject)

 public:
  void Catch() override;
  // Only in flight: the base landing, the splat at the first contact point, the egg stopped and
  // despawned. A resting or held egg ignores contacts.
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The character on `go` (or above it) is soiled with the egg's damage and the hit reported.
  void CheckHitNPC(engine::GameObject& go) override;
};

}  // namespace game
