/*
 * One routine in two steps: it first finds the hands, the gun and the named character and arms the
 * player, then moves the player in front of the character and presses the button. If one of the
 * three is missing it warns and stops; a character gone by the second step ends it silently.
 */
#include "game/demo/scale_gun_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/weapons/guns/scale_gun.hpp"

namespace game {

LW_REGISTER_COMPONENT(ScaleGunDemo);

void ScaleGunDemo::Start() {
  Super::Start();
  StartRoutine(IEShrink());
}

engine::Routine ScaleGunDemo::IEShrink() {
  co_await engine::Seconds(takeAt);
  engine::World& world = gameObject().world();
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  ScaleGun* gun = world.FindObjectOfType<ScaleGun>();
  NPC* npc = nullptr;
  for (NPC* n : world.FindObjectsOfType<NPC>())
    if (!npc && n->name() == target) npc = n;
  if (!hands || !gun || !npc) {
    engine::Log().warn("scale gun demo: no player's hands, no scale gun or no \"{}\" in the game scene", target);
    co_return;
  }
  hands->DropItem(false);
  hands->PlayCarryAnim(gun);
  // Switched only when the gun is set to enlarge; an unconditional switch would turn a gun already
  // on shrinking the wrong way.
  if (ScaleGunTrigger* zone = gun->scaleGunTrigger.Get(); zone && zone->isScaleUp) gun->OnSwitch();
  engine::Ref<NPC> shrunk(npc);
  // Both times count from the same start, so 2 s and 3 s leave 1 s to wait here.
  co_await engine::Seconds(fireAt - takeAt);
  if (!shrunk.Get()) co_return;
  // In front of the character, facing it, wherever it is.
  glm::vec3 facing = shrunk->transform().forward();
  facing.y = 0.f;
  facing = glm::length(facing) > 0.f ? glm::normalize(facing) : glm::vec3(0.f, 0.f, 1.f);
  glm::vec3 stand = shrunk->transform().position() + facing * distance;
  stand.y = player->transform().position().y;
  player->TeleportTo(stand);
  player->transform().LookAt(stand - facing);
  // Two frames let the scene catch up with the teleport and the turn before the button is pressed.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  hands->OnTargetButton();
  engine::Log().info("scale gun demo: fired at {}", target);
}

}  // namespace game
