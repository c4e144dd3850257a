/*
 * Seats the player on two rocking props through Player::SitDown, with one callback for sitting
 * down and one for standing up. Both seats share the FreeSeatPlayer check and the seesaw
 * animation, which the stand-up callback releases. The chair only toggles its highlight zone,
 * while the toy also sets InUse and runs a bounce routine between the two callbacks.
 */
#include "game/props/seats/rocking_chair_dad.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(RockingChairDad);
LW_REGISTER_COMPONENT(BouncyAnimal);

namespace {
// The scene's player when he may sit down now.
Player* FreeSeatPlayer() {
  if (GameManager* manager = GameManager::InstanceIfAlive(); manager && manager->IsInPrank) return nullptr;
  Player* player = ScenePlayer();
  if (!player || player->isGorilla() || player->IsSitting) return nullptr;
  return player;
}
// Looked up anew in each callback instead of being captured, since player or hands may be missing
// by then; null means there is no animation to drive.
PlayerAnimation* SeatPlayerAnimation() {
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  return hands ? hands->playerAnimation() : nullptr;
}
}  // namespace

void RockingChairDad::Use() {
  Player* player = FreeSeatPlayer();
  if (!player) return;
  // The Ref lets a callback that outlives the chair return early instead of touching a destroyed
  // object.
  engine::Ref<RockingChairDad> self(this);
  player->SitDown(
      sitPos1.Get(), sitPos2.Get(),
      [self] {
        RockingChairDad* chair = self.Get();
        if (!chair) return;
        if (engine::GameObject* zone = chair->highlightZone.Get()) zone->SetActive(false);
        if (PlayerAnimation* anim = SeatPlayerAnimation()) anim->PlaySeesaw();
      },
      [self] {
        RockingChairDad* chair = self.Get();
        if (!chair) return;
        if (engine::GameObject* zone = chair->highlightZone.Get()) zone->SetActive(true);
        if (PlayerAnimation* anim = SeatPlayerAnimation()) anim->Release();
      },
      true, false);
  engine::Log().info("seat {}: taken by the player", name());
}

void BouncyAnimal::Describe(engine::Fields<BouncyAnimal>& f) {
  f("playerAudio", &BouncyAnimal::playerAudio)("isMoving", &BouncyAnimal::isMoving);
}

void BouncyAnimal::Use() {
  Player* player = FreeSeatPlayer();
  if (!player) return;
  InUse = true;
  engine::Ref<BouncyAnimal> self(this);
  player->SitDown(
      sitPos1.Get(), sitPos2.Get(),
      [self] {
        BouncyAnimal* toy = self.Get();
        if (!toy) return;
        // Stopping any earlier loop first keeps a single one alive; two would double the impulses.
        toy->StopRoutine(toy->corPlay_);
        toy->corPlay_ = toy->StartRoutine(toy->IEPlay());
        if (PlayerAnimation* anim = SeatPlayerAnimation()) anim->PlaySeesaw();
      },
      [self] {
        BouncyAnimal* toy = self.Get();
        if (!toy) return;
        toy->InUse = false;
        // IEPlay has no exit of its own, so without this stop the toy would go on bouncing with
        // nobody on it.
        toy->StopRoutine(toy->corPlay_);
        if (PlayerAnimation* anim = SeatPlayerAnimation()) anim->Release();
      },
      true, false);
  engine::Log().info("seat {}: taken by the player", name());
}

engine::Routine BouncyAnimal::IEPlay() {
  for (;;) {
    co_await engine::Seconds{kBounceGap};
    if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_BOUNCE);
    if (auto* body = GetComponent<engine::physics::Rigidbody>())
      body->AddForce(glm::vec3(0.f, kBounceImpulse, 0.f), engine::physics::ForceMode::Impulse);
    co_await engine::Seconds{kBounceGap};
  }
}

}  // namespace game
