/*
 * Runs a wheel whose prize is settled before the disc moves. Use takes the fee and calls Rotate,
 * which draws a prize and a target angle; FixedUpdate then slows the disc to a floor speed and
 * holds it there until it reaches the target. CheckResult pays by the angle the disc stopped at,
 * not by the stored draw, so the sectors in PrizeAt and DrawFor must stay identical.
 */
#include "game/props/economy/lucky_spin.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/economy/reward_flight.hpp"
#include "game/services/firebase_log.hpp"

namespace game {

LW_REGISTER_COMPONENT(LuckySpin);

void LuckySpin::Describe(engine::Fields<LuckySpin>& f) {
  f.Required("rotationTransform", &LuckySpin::rotationTransform);
  f("playerAudio", &LuckySpin::playerAudio);
}

// Eight sectors of 45 degrees, the first centred on 0 and therefore split by the wrap: 350 and 10
// both give Money10. Past that first test the upper bounds rise, so each line needs only its own
// limit; 100 fails 67.5 and passes 112.5, giving Money30.
LuckySpin::Prize LuckySpin::PrizeAt(float angle) {
  if (angle >= 337.5f || angle < 22.5f) return Prize::Money10;
  if (angle < 67.5f) return Prize::Exp3;
  if (angle < 112.5f) return Prize::Money30;
  if (angle < 157.5f) return Prize::Exp10;
  if (angle < 202.5f) return Prize::Money10;
  if (angle < 247.5f) return Prize::FatherSkin;
  if (angle < 292.5f) return Prize::Infinity;
  return Prize::BrotherSkin;
}

// The limits on r are running totals, so the chances out of 100 are 40 for Money10, 15 for
// Money30, 30 for Exp3, 5 each for Exp10 and Infinity, 3 for FatherSkin and 2 for BrotherSkin. An
// r of 87 fails 85 and passes 90: Exp10.
LuckySpin::Draw LuckySpin::DrawFor(int r, int d) {
  if (r < 40) {
    // The sector across the wrap is given as two halves, which keeps low below high in every
    // range.
    if (d == 0) return {Prize::Money10, 337.5f, 360.f};
    if (d == 1) return {Prize::Money10, 0.f, 22.5f};
    return {Prize::Money10, 157.5f, 202.5f};
  }
  if (r < 55) return {Prize::Money30, 67.5f, 112.5f};
  if (r < 85) return {Prize::Exp3, 22.5f, 67.5f};
  if (r < 90) return {Prize::Exp10, 112.5f, 157.5f};
  if (r < 95) return {Prize::Infinity, 247.5f, 292.5f};
  if (r < 98) return {Prize::FatherSkin, 202.5f, 247.5f};
  return {Prize::BrotherSkin, 292.5f, 337.5f};
}

std::string_view LuckySpin::PrizeName(Prize prize) {
  switch (prize) {
    case Prize::Money10: return "10 money";
    case Prize::Exp3: return "3 experience";
    case Prize::Money30: return "30 money";
    case Prize::Exp10: return "10 experience";
    case Prize::FatherSkin: return "Father's skin";
    case Prize::Infinity: return "unlimited ammunition";
    case Prize::BrotherSkin: return "Brother's skin";
  }
  return "";
}

void LuckySpin::Use() {
  // A use during a spin must stop here, or it would charge again and replace the target of the
  // running spin.
  if (isRotating) return;
  if (Prefs::SAVE_MONEY() < kFee) {
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::NotEnoughMoney);
    return;
  }
  Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() - kFee);
  OnInteractAction.Invoke();
  Rotate();
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(StringConst::FB_INTERACT_SPIN);
}

void LuckySpin::Rotate() {
  engine::Random& random = gameObject().world().random();
  velocity = random.Range(3.f, 5.f);
  const int r = random.Range(0, 100);
  // Only Money10 has several ranges to pick from, so d is drawn just for r below 40.
  const int d = r < 40 ? random.Range(0, 3) : 0;
  const Draw draw = DrawFor(r, d);
  // The margin matches the stop window: the disc halts less than 3.6 degrees from the target, so
  // it stays inside the drawn sector. For Exp3 the target lies between 26.1 and 63.9, and the halt
  // between 22.5 and 67.5. It also keeps the window from crossing the wrap at 360, which the plain
  // difference in FixedUpdate could not handle.
  targetRotation = random.Range(draw.low + kOffSetToTarget, draw.high - kOffSetToTarget);
  isRotating = true;
  engine::Log().info("lucky wheel: spins for {} (target {:.1f} degrees)", PrizeName(draw.prize), targetRotation);
}

void LuckySpin::PlayTick() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_LUCKY_SPIN);
}

void LuckySpin::FixedUpdate() {
  if (!isRotating) return;
  const float dt = static_cast<float>(gameObject().world().time().fixedDeltaTime);
  velocity += kAcceleration * dt;
  // The target counts only at the floor speed; until then the disc passes it freely. A start at 4
  // turns/s needs (4 - 0.5) / 0.5 = 7 s to get here.
  if (velocity <= kSpeedThreshold) {
    velocity = kSpeedThreshold;
    // A step at floor speed must be shorter than the 7.2 degree window or the disc could jump over
    // it; with a fixed step of 0.02 s it turns 0.5 * 360 * 0.02 = 3.6 degrees.
    if (std::abs(currentRotation - targetRotation) < kOffSetToTarget) {
      velocity = 0.f;
      isRotating = false;
      CheckResult();
      SendMissionMessage(QuestText::kLuckyWheelSpun);
      return;
    }
  }
  currentRotation += velocity * 360.f * dt;
  // Two ticks a turn, one past 180 and one at the wrap. checkAudio keeps the first from repeating
  // each step and is cleared at the wrap.
  if (currentRotation >= 180.f && !checkAudio) {
    checkAudio = true;
    PlayTick();
  }
  if (currentRotation >= 360.f) {
    PlayTick();
    checkAudio = false;
    // One subtraction is enough as long as a step turns the disc by less than a full turn.
    currentRotation -= 360.f;
  }
  if (engine::Transform* disc = rotationTransform.Get()) disc->SetLocalEulerAngles({0.f, 0.f, currentRotation});
}

void LuckySpin::CheckResult() {
  const Prize prize = PrizeAt(currentRotation);
  engine::Log().info("lucky wheel: stops at {:.1f} degrees on {}", currentRotation, PrizeName(prize));
  switch (prize) {
    case Prize::Money10: FlyMoneyReward(&transform(), true, 10, 10); break;
    case Prize::Money30: FlyMoneyReward(&transform(), true, 30, 30); break;
    case Prize::Exp3: FlyExpReward(&transform(), true, 3, 3); break;
    case Prize::Exp10: FlyExpReward(&transform(), true, 3, 10); break;
    case Prize::Infinity:
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_REWARD_MONEY);
      if (Player* player = ScenePlayer())
        if (PlayerInteraction* hands = player->playerInteraction()) {
          // The break below leaves the switch, so the error is logged only when the player or the
          // hands are missing.
          hands->IsInfinityBullet(true);
          break;
        }
      engine::Log().error("lucky wheel: no player's hands to give unlimited ammunition");
      break;
    case Prize::FatherSkin: GiveSkin(StringConst::FATHER, kFatherSkinId); break;
    case Prize::BrotherSkin: GiveSkin(StringConst::BROTHER, kBrotherSkinId); break;
  }
}

void LuckySpin::GiveSkin(const char* category, int id) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_REWARD_MONEY);
  if (Prefs::GET_UNLOCK_SKIN(category, id)) {
    engine::Log().info("lucky wheel: skin {} of {} already owned, {} money instead", id, category, kOwnedSkinMoney);
    FlyMoneyReward(&transform(), true, kOwnedSkinMoney, kOwnedSkinMoney);
    return;
  }
  // Unlocked and saved before the character is looked for, so the prize is kept even if nobody in
  // the scene can wear it now.
  Prefs::SET_UNLOCK_SKIN(category, id, true);
  Prefs::SAVE_SKIN_(category, id);
  engine::Log().info("lucky wheel: skin {} of {} won", id, category);
  // The character is found by its name (the skin category), whatever its place in the list.
  GameManager* manager = GameManager::Instance();
  EntityManager* entities = manager ? manager->entityManager.Get() : nullptr;
  if (entities)
    for (const auto& ref : entities->npcs)
      if (NPC* npc = ref.Get(); npc && npc->name() == category)
        if (NPCSkin* skin = npc->gameObject().GetComponentInChildren<NPCSkin>(true)) {
          skin->SetSkin(id);
          return;
        }
  engine::Log().error("lucky wheel: no character named {} with skins to wear skin {}", category, id);
}

}  // namespace game
