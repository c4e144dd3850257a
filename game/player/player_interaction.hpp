#pragma once
// The player's hands. Built so far: what the dispensers and equipment need to read (the carry
// anchors, what is held). Taking an object into the hands needs the player's animator and is
// not built yet; letting go of a held object needs the heads-up buttons and the quest counter.
//
// The two hand-over operations are virtual only while the hands are unbuilt, so that tests can
// stand in for them and watch what dispensers ask of the player; the finished class has none.
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace game {

class InteractableObject;
class Player;

class PlayerInteraction : public engine::Component {
  LW_COMPONENT(PlayerInteraction, engine::Component)

 public:
  engine::Ref<Player> player;                       // the player
  engine::Ref<engine::Transform> carrySmallPos;     // right-hand anchor of held objects
  engine::Ref<engine::Transform> carrySmallPosLeft;  // left-hand anchor (objects of size SmallLeft)
  bool IsCarrying = false;                          // an object is attached to the hand
  engine::Ref<InteractableObject> targetInteractingObject;  // the held object

  static void Describe(engine::Fields<PlayerInteraction>& f);

  // Puts `object` in the player's hands (the pick-up animation, then the catch).
  virtual void PlayCarryAnim(InteractableObject* object);
  // Takes the held object out of the hands at once; with empty hands it does nothing.
  virtual void DropItem(bool dropChecking);
};

}  // namespace game
