#pragma once
// The one player in the scene: the references other parts reach through it, the worn equipment
// (Equip, DropEquiped), the active interaction component and the per-frame step it passes to the
// movement. Being hit, the input switch, the forms, seating and the view are declared where other
// parts call them and assert that they are not built yet.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

namespace game {

class Equipment;
class PlayerAudio;
class PlayerInteraction;
class PlayerMovement;
class PlayerStat;
class QuestControl;

class Player : public engine::Component {
  LW_COMPONENT(Player, engine::Component)

 public:
  engine::Ref<PlayerMovement> playerMovement;               // locomotion
  engine::Ref<PlayerInteraction> normalPlayerInteraction;   // the monkey's hands
  engine::Ref<PlayerInteraction> gorillaPlayerInteraction;  // the gorilla's hands
  engine::Ref<PlayerStat> playerStat;                       // health, anger and the other numbers
  engine::Ref<QuestControl> questControl;                   // the player's quest control
  engine::Ref<PlayerAudio> playerAudio;                     // the player's positional voice
  engine::Ref<engine::GameObject> renderableObject;         // the visible body, hidden by a prank camera cut

  bool IsSitting = false;  // seated on a seat; set by sitting down and standing up

  static void Describe(engine::Fields<Player>& f);

  bool isGorilla() const { return isGorilla_; }
  // The hands of the form in play: the gorilla's while it is the gorilla, else the monkey's.
  PlayerInteraction* playerInteraction() const;

  // The per-frame step, run by the entity manager: the movement's per-frame step.
  void OnUpdate();
  // The attack button, the rage meter, the movement's joystick and the camera drag, all on or off.
  void SetEnableInput(bool enable);

  // Wears `item`: what was worn is taken off and dropped first, then `item`'s OnEquip runs.
  void Equip(Equipment* item);
  // Takes off the worn item: its OnUnequip, then it is put back at the right hand and dropped
  // along the camera's view, with the landing check.
  void DropEquiped();
  Equipment* equipedObject() const;

  // Takes a hit of `dame` pushed along `hitDirection`; `callback` runs once the hit is over.
  void Hit(int dame, std::function<void()> callback, glm::vec3 hitDirection);

 private:
  bool isGorilla_ = false;
  engine::Ref<engine::Component> equipedObject_;  // the Equipment worn
};

// The scene's player through the game manager's entity manager; null without either.
Player* ScenePlayer();

}  // namespace game
