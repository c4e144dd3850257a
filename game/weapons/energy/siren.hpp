#pragma once
// The horn ("Kèn"): 3 charges ("{0}/3", one 60 s real-time refill, the out-of-energy popup). A
// blow startles every character with a shape in a box in front of the horn. The charges are not
// saved; the infinity reward does not spare them.
#include "engine/ui/text.hpp"
#include "game/core/counted_item.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class PlayerAudio;

class Siren : public InteractableObject {
  LW_COMPONENT(Siren, InteractableObject)

 public:
  static constexpr float kCharges = 3.f;
  static constexpr int kRefillSeconds = 60;

  engine::Ref<engine::GameObject> numberOfBulletCanvasObject;  // the charge display, shown while held
  engine::Ref<engine::ui::Text> numberOfBulletText;            // "{0}/3"
  engine::Ref<engine::ui::Text> refillTimeText;                // "mm:ss" of the refill, shown while held
  engine::Ref<engine::ui::Text> rechargeTimeText;              // the same inside the out-of-energy popup
  engine::Ref<PlayerAudio> playerAudio;                        // the horn's own voice
  glm::vec3 boxSize{0.5f, 0.5f, 2.f};                          // m, half extents of the startle box
  glm::vec3 boxOffset{0.f, 0.f, 0.2f};                         // m, added to its centre in world axes

  static void Describe(engine::Fields<Siren>& f);
  static void RegisterMethods(engine::MethodBuilder<Siren>& m);

  float numberOfBullet() const { return counter_.value(); }
  void numberOfBullet(float value);
  const CountedItem& counter() const { return counter_; }
  // One blow: "siren" on the horn's voice, then Startle for every "NPC" layer shape in the box
  // one metre ahead, turned with the horn (a character with two shapes there is startled twice).
  void Horn();
  void SetActiveOutOfEnergyUI();
  void SetActiveRechargeText(bool active);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  void OnEnergyChange();

  CountedItem counter_{kCharges, kRefillSeconds, "{0}/3", true};
};

}  // namespace game
