#pragma once
// The boxing gloves: worn as models on the hands, hidden where they lay while held. Each punch
// spends one of three charges; the first spent starts one refill countdown of 90 s of real time
// that brings all three back together. With no charge left a punch opens the out-of-energy
// popup, whose rewarded recharge refills them at once. A countdown cut off by disabling the
// gloves resumes once, from where it stood, when they are enabled again.
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/counted_item.hpp"
#include "game/core/interaction/holding_bases.hpp"

namespace game {

class Gloves;

// The charges, read and written like a number; every write applies the refill rule.
class GloveCharges {
 public:
  static constexpr float kFull = 3.f;

  explicit GloveCharges(int refillSeconds = 90) : item_(kFull, refillSeconds, "{0}/3", true) {}
  operator float() const { return item_.value(); }
  GloveCharges& operator=(float value);
  GloveCharges& operator-=(float amount) { return *this = item_.value() - amount; }
  CountedItem& item() { return item_; }
  const CountedItem& item() const { return item_; }

 private:
  CountedItem item_;
};

class Gloves : public DeactiveAfterCatchObject {
  LW_COMPONENT(Gloves, DeactiveAfterCatchObject)

 public:
  engine::Ref<engine::GameObject> numberOfBulletCanvasObject;  // scene: the charges' canvas, shown while held
  engine::Ref<engine::ui::Text> numberOfBulletText;            // scene: "{0}/3"
  engine::Ref<engine::ui::Text> refillTimeText;                // scene: the countdown, shown while held
  engine::Ref<engine::ui::Text> rechargeTimeText;              // scene: the countdown beside the out-of-energy popup
  int refillTime = 90;                                         // s of real time of a refill countdown

  GloveCharges numberOfBullet;  // charges left; the attack button spends one per punch

  static void Describe(engine::Fields<Gloves>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // A punch with no charge left: the out-of-energy popup, whose recharge fills the gloves.
  void SetActiveOutOfEnergyUI();
  void SetActiveRechargeText(bool active);
  // The labels brought in line with the charges and the countdown.
  void OnEnergyChange();
};

}  // namespace game
