/*
 * Puts a fresh copy of a weapon into the player's hands and keeps pressing the target button until
 * the out-of-energy popup shows, the press limit is reached or the gun is gone. Start launches one
 * routine, which calls FaceTarget between taking the weapon and the first press when a target is
 * named.
 */
#include "game/demo/hands_demo.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/render/pitch_yaw_controller.hpp"
#include "game/characters/npc.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/ui/popups/popup_out_of_energy.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/weapons/guns/frost_gun.hpp"

namespace game {

LW_REGISTER_COMPONENT(HandsDemo);

void HandsDemo::Start() {
  Super::Start();
  StartRoutine(IEHands());
}

engine::Routine HandsDemo::IEHands() {
  co_await engine::Seconds(takeAt);
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  const engine::data::TemplateInstance made = engine::data::InstantiateTemplate(weapon);
  // Held as a Ref because the gun must be checked again after each wait; it may be gone by then.
  engine::Ref<FrostGun> gun(made.root ? made.root->GetComponent<FrostGun>() : nullptr);
  if (!hands || !gun.Get()) {
    engine::Log().warn("hands demo: no player's hands or no magazine gun in \"{}\"", weapon);
    co_return;
  }
  hands->DropItem(false);
  hands->PlayCarryAnim(gun.Get());
  // Both times count from the routine's start, so the defaults 2 and 4 leave a 2 s wait here.
  co_await engine::Seconds(fireAt - takeAt);
  if (!target.empty() && !FaceTarget(*player)) engine::Log().warn("hands demo: no character \"{}\"", target);
  co_await engine::Seconds(0.3f);
  UIManager* ui = UIManager::Instance();
  // Without this popup there is no sign of an empty gun, and the loop below makes no press at all.
  PopupOutOfEnergy* popup = ui ? ui->popupOutOfEnergy.Get() : nullptr;
  // Pressed as the player presses it, once each cooldown, until the empty gun opens its popup.
  for (int press = 0; press < presses && gun.Get() && popup && !popup->gameObject().activeInHierarchy(); ++press) {
    hands->OnTargetButton();
    // The extra 0.05 s puts the next press just past the cooldown.
    co_await engine::RealSeconds{PlayerInteraction::kShotCooldown + 0.05f};
  }
  engine::Log().info("hands demo: {} fired to its end", weapon);
}

bool HandsDemo::FaceTarget(Player& player) {
  NPC* npc = nullptr;
  for (NPC* n : gameObject().world().FindObjectsOfType<NPC>())
    if (!npc && n->name() == target) npc = n;
  if (!npc) return false;
  constexpr float kChest = 1.1f;  // m above the character's feet
  glm::vec3 facing = npc->transform().forward();
  facing.y = 0.f;
  // A character facing straight up or down has no level direction; +z stands in for it.
  facing = glm::length(facing) > 0.f ? glm::normalize(facing) : glm::vec3(0.f, 0.f, 1.f);
  glm::vec3 stand = npc->transform().position() + facing * distance;
  stand.y = player.transform().position().y;
  player.TeleportTo(stand);
  player.transform().LookAt(stand - facing);
  if (engine::render::PitchYawController* view = player.cameraPitch.Get()) {
    // LookAt has already turned the root to the character, so the view needs no yaw of its own.
    view->SetYaw(0.f);
    // Chest height relative to an eye 1 m above the feet. On level ground that is 0.1 m, which at
    // 2.5 m tilts the view up about 2.3 degrees.
    const float drop = npc->transform().position().y + kChest - (stand.y + 1.f);
    view->SetPitch(glm::degrees(-std::atan2(drop, distance)));
  }
  return true;
}

}  // namespace game
