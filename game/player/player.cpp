#include "game/player/player.hpp"

#include "engine/core/assert.hpp"
#include "engine/render/camera.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/holding_bases.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_movement.hpp"
#include "game/player/player_stat.hpp"
#include "game/player/quest_control.hpp"

namespace game {

LW_REGISTER_COMPONENT(Player);

void Player::Describe(engine::Fields<Player>& f) {
  f("playerMovement", &Player::playerMovement)("normalPlayerInteraction", &Player::normalPlayerInteraction)(
      "gorillaPlayerInteraction", &Player::gorillaPlayerInteraction)("playerStat", &Player::playerStat)(
      "questControl", &Player::questControl)("playerAudio", &Player::playerAudio)(
      "renderableObject", &Player::renderableObject);
}

void Player::OnUpdate() {
  if (PlayerMovement* movement = playerMovement.Get()) movement->OnUpdate();
}

void Player::SetEnableInput(bool) {
  LW_NOT_BUILT("switching the player's input: the attack button, the rage meter, the joystick and the camera drag");
}

PlayerInteraction* Player::playerInteraction() const {
  return isGorilla_ ? gorillaPlayerInteraction.Get() : normalPlayerInteraction.Get();
}

Equipment* Player::equipedObject() const { return dynamic_cast<Equipment*>(equipedObject_.Get()); }

void Player::Equip(Equipment* item) {
  DropEquiped();
  equipedObject_ = engine::Ref<engine::Component>(item);
  if (item) item->OnEquip();
}

void Player::DropEquiped() {
  Equipment* worn = equipedObject();
  equipedObject_ = nullptr;
  if (!worn) return;
  worn->OnUnequip();
  if (PlayerInteraction* hands = playerInteraction())
    if (engine::Transform* hand = hands->carrySmallPos.Get()) {
      worn->transform().SetPosition(hand->position());
      // A worn item is hidden out of sight; its drop brings it back to the position it hid from,
      // which must be the hand, not the place it was first taken from.
      worn->localPosBeforeDeactive = worn->transform().localPosition();
    }
  worn->gameObject().SetActive(true);
  glm::vec3 forward(0.f);
  if (engine::render::Camera* cam = engine::render::Camera::main())
    forward = glm::normalize(cam->transform().forward());
  worn->Drop(forward, false, true);
}

void Player::Hit(int, std::function<void()>, glm::vec3) {
  LW_NOT_BUILT("the player taking a hit: health, hit animation, push and knock-off from a wall");
}

Player* ScenePlayer() {
  // The registered manager only: asking must not make a game manager where the scene has none.
  GameManager* manager = GameManager::InstanceIfAlive();
  EntityManager* entities = manager ? manager->entityManager.Get() : nullptr;
  return entities ? entities->player.Get() : nullptr;
}

}  // namespace game
