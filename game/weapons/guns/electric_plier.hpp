#pragma once
// The electric pliers ("Kìm điện"): a hand shocker with 15 charges counted as a magazine gun's
// shots. Held, they show their sparks and lengthen the player's aim and pick-up reach to 4 m;
// the player's swing spends a charge and gives the character in front the shock prank. They fire
// no projectile.
#include "game/weapons/guns/magazine_guns.hpp"

namespace game {

class ElectricPlier : public BubbleGun {
  LW_COMPONENT(ElectricPlier, BubbleGun)

 public:
  static constexpr float kHeldCarryRange = 4.f;  // m of the player's aim ray while held

  engine::Ref<engine::GameObject> electricEffect;  // the sparks, shown while held

  static void Describe(engine::Fields<ElectricPlier>& f);

  std::string_view AnalyticsName() const override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void Respawn() override;
  void Shoot() override {}

 private:
  void SetCarryRange(float range) const;
  void ShowSparks(bool shown) const;
};

}  // namespace game
