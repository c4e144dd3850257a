#pragma once
// The player's hands. Built: what the dispensers and equipment need to read (the carry anchors,
// what is held), the close button with its manual action (the seats' stand-up), and showing
// the attack, close, throw and drop buttons. Taking an object into the hands and letting go of
// it assert that they are not built.
//
// The two hand-over operations are virtual only while the hands are unbuilt, so that tests can
// stand in for them and watch what dispensers ask of the player; the finished class has none.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"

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
  engine::Ref<engine::ui::Button> attackButton;
  engine::Ref<engine::ui::Button> closeButton;  // its click runs OnHandManualAction
  engine::Ref<engine::ui::Button> throwButton;  // thrown objects
  engine::Ref<engine::ui::Button> dropButton;   // placed objects
  bool activeAttackButtonByItem = false;        // the held object allows the attack button
  engine::NotCopied<std::function<void()>> OnHandManualAction;  // what the close button does; empty: nothing
  bool inputEnable = true;                      // the interaction buttons are accepted

  static void Describe(engine::Fields<PlayerInteraction>& f);

  void OnEnable() override;
  void OnDisable() override;
  void OnCloseButton();
  void SetActiveCloseButton(bool active);
  // Shown while `active` and carrying: the throw button for a thrown object, else the drop button.
  void SetActiveThrowDropButton(bool active);
  // The player's input and the interaction buttons off while a pose moves the player, and back on.
  void DisableInputFromAnim();
  void EnableInputFromAnim();

  // Puts `object` in the player's hands (the pick-up animation, then the catch).
  virtual void PlayCarryAnim(InteractableObject* object);
  // Takes the held object out of the hands at once; with empty hands it does nothing.
  virtual void DropItem(bool dropChecking);

 private:
  engine::NotCopied<engine::ui::ListenerId> closeListener_;
};

}  // namespace game
