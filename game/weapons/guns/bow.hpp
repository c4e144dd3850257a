#pragma once
// The bow ("Cung"): 5 arrows counted like a magazine ("{0}/5", one 60 s real-time refill, the
// out-of-energy popup). Held, its own object is hidden and the bow models on the player's hands
// are shown; the player's shooting clip launches the arrows.
#include <vector>

#include "engine/ui/text.hpp"
#include "game/core/counted_item.hpp"
#include "game/core/interaction/holding_bases.hpp"

namespace game {

class Bow : public DeactiveAfterCatchObject {
  LW_COMPONENT(Bow, DeactiveAfterCatchObject)

 public:
  static constexpr float kArrows = 5.f;  // a full bow

  std::vector<engine::Ref<engine::GameObject>> bowObject;      // the bow models on the player's hands
  engine::Ref<engine::GameObject> numberOfBulletCanvasObject;  // the count display, shown while held
  engine::Ref<engine::ui::Text> numberOfBulletText;            // "{0}/5"
  engine::Ref<engine::ui::Text> refillTimeText;                // "mm:ss" of the refill next to the count
  engine::Ref<engine::ui::Text> rechargeTimeText;              // the same inside the out-of-energy popup
  int refillTime = 60;                                         // s of real time from the first shot to the full refill

  static void Describe(engine::Fields<Bow>& f);
  static void RegisterMethods(engine::MethodBuilder<Bow>& m);

  float numberOfBullet() const { return counter_.value(); }
  void numberOfBullet(float value);
  const CountedItem& counter() const { return counter_; }
  int currentTimeRemaining() const { return counter_.currentTimeRemaining(); }
  bool mustCooldownAfterEnable() const { return counter_.mustCooldownAfterEnable(); }

  void SetActiveOutOfEnergyUI();
  void SetActiveRechargeText(bool active);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  void OnEnergyChange();

  CountedItem counter_{kArrows, 60, "{0}/5"};
};

}  // namespace game
