#pragma once
// The house's single toilet and its flush button. The player sits on the toilet for 4 s of fixed
// steps with the game buttons hidden and stands up by himself; family members take it through its
// InUse. Droppings and puddles that land in its bowl (its trigger volume) are listed, at most three
// droppings (a fourth sends the oldest back to its pool); the flush button sends them all back.
#include <vector>

#include "engine/core/routine.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace game {

class Shit;
class Piss;
class PlayerAudio;

class Toilet : public SitPos {
  LW_COMPONENT(Toilet, SitPos)

 public:
  static constexpr double kSitSeconds = 4.0;  // s of fixed steps the player stays seated
  static constexpr size_t kMaxShit = 3;       // droppings kept in the bowl

  std::vector<engine::Ref<Shit>> listShit;  // droppings in the bowl, oldest first
  std::vector<engine::Ref<Piss>> listPiss;  // puddles in the bowl, oldest first

  // Refused during a prank presentation, in gorilla form and while the player sits elsewhere;
  // otherwise the player is seated (his carried item dropped) with the game buttons hidden. The
  // toilet does not mark itself in use.
  void Use() override;
  // The player's input held and the 4 s routine started (the sit step).
  void DoProcess();
  void OnTriggerEnter(engine::Collider& other) override;
  void AddShit(Shit& shit);
  void AddPiss(Piss& piss);
  // Every listed item back to its pool, both lists emptied.
  void ClearShitAndPiss();

 private:
  engine::Routine IEProcess();
  // The item's pick-up callback extended by a step that takes it off the list.
  void ListenForPickUp(InteractableObject& item);
  void Forget(const InteractableObject& item);
};

class ToiletFlushButton : public InteractableObject {
  LW_COMPONENT(ToiletFlushButton, InteractableObject)

 public:
  static constexpr float kLowY = -0.2f;       // m, local height of the water at the bottom of a flush
  static constexpr float kRestY = 0.1f;       // m, local height of the water at rest
  static constexpr float kMoveSeconds = 1.f;  // s of each of the two moves

  engine::Ref<engine::Transform> waterLevel;  // scene: the water surface moved while flushing
  engine::Ref<PlayerAudio> playerAudio;       // scene: the button's own voice
  engine::Ref<Toilet> toilet;                 // scene: the toilet it empties

  static void Describe(engine::Fields<ToiletFlushButton>& f);

  // The use event, the flush sound, the water down and up again, and the toilet emptied at once.
  void Use() override;
};

}  // namespace game
