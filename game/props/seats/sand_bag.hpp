#pragma once
// The sand bag, a seat: sitting at it hands the player a pair of boxing gloves from the
// dispenser beside it (unless he holds one) and opens the boxing popup; he keeps what he carries.
// Leaving before the third punch logs the boxing exit.
#include "engine/core/game_object.hpp"
#include "game/core/training.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

class CooldownObject;

class SandBag : public SitPos {
  LW_COMPONENT(SandBag, SitPos)

 public:
  engine::Ref<engine::GameObject> bubbleMindObject;  // scene: the thought bubble shown while free
  engine::Ref<CooldownObject> gloves;                // scene: the gloves' dispenser

  static void Describe(engine::Fields<SandBag>& f);

  // Refused during a prank presentation, in gorilla form and while in use.
  void Use() override;
  void PlayBoxing();
  // No outline while the player boxes at it.
  void SetHighlight(bool highlighted) override;

 private:
  void OnSit();
  void OnStandUp();
  bool outlineSuppressed_ = false;
  Training training_{TrainingMode::Boxing};
};

}  // namespace game
