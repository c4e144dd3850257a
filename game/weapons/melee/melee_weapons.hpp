#pragma once
// The hand-held melee weapons: the baseball bat, the knife (also the karambit), the mace and the
// katana. Held, each shows the attack button; the swing, its reach and its blow are the player's
// attack, which tells the weapons apart by class. The weapons keep how they are held: the pick-up
// event, the hand models, the knife's idle flourish and slash effect, and the pose when dropped.
#include <string_view>
#include <vector>

#include "engine/core/routine.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace engine::render {
class ParticleSystem;
}

namespace game {

class BaseballBat : public InteractableObject {
  LW_COMPONENT(BaseballBat, InteractableObject)

 public:
  engine::Ref<engine::Component> animator;  // the bat's own animation, off while held; optional
  engine::Ref<engine::GameObject> fist;     // optional

  static void Describe(engine::Fields<BaseballBat>& f);

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  void SetActiveFist(bool active);
};

class Knife : public DeactiveAfterCatchObject {
  LW_COMPONENT(Knife, DeactiveAfterCatchObject)

 public:
  static constexpr float kFlourishMin = 1.f;  // s of game time between two flourishes, at least
  static constexpr float kFlourishMax = 5.f;  // s, at most

  engine::Ref<engine::Transform> slashPosRef;                 // where the slash effect plays
  engine::Ref<engine::render::ParticleSystem> slashEffect;    // optional
  bool isKarambit = false;                                    // flourishes while held
  std::vector<engine::Ref<engine::GameObject>> handKarambit;  // the knife models on the player's hands

  static void Describe(engine::Fields<Knife>& f);

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // The slash effect leaves its parent and plays where `slashPosRef` is; it stays there.
  void PlaySlashEffect();

 private:
  engine::Routine IEPlayKarambit();
  void ShowHandModels(bool shown);

  engine::NotCopied<engine::RoutineHandle> corPlayKarambit;
};

class Mace : public InteractableObject {
  LW_COMPONENT(Mace, InteractableObject)

 public:
  void Catch() override;
};

class Katana : public InteractableObject {
  LW_COMPONENT(Katana, InteractableObject)

 public:
  std::vector<engine::Ref<engine::GameObject>> handKarambit;  // unused by the katana

  static void Describe(engine::Fields<Katana>& f);

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
};

}  // namespace game
