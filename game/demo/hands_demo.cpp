#include "game/demo/hands_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/data/scene_builder.hpp"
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
  engine::Ref<FrostGun> gun(made.root ? made.root->GetComponent<FrostGun>() : nullptr);
  if (!hands || !gun.Get()) {
    engine::Log().warn("hands demo: no player's hands or no magazine gun in \"{}\"", weapon);
    co_return;
  }
  hands->DropItem(false);
  hands->PlayCarryAnim(gun.Get());
  co_await engine::Seconds(fireAt - takeAt);
  UIManager* ui = UIManager::Instance();
  PopupOutOfEnergy* popup = ui ? ui->popupOutOfEnergy.Get() : nullptr;
  // Pressed as the player presses it, once each cooldown, until the empty gun opens its popup.
  for (int press = 0; press < 100 && gun.Get() && popup && !popup->gameObject().activeInHierarchy(); ++press) {
    hands->OnTargetButton();
    co_await engine::RealSeconds{PlayerInteraction::kShotCooldown + 0.05f};
  }
  engine::Log().info("hands demo: {} fired to its end", weapon);
}

}  // namespace game
