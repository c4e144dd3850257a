/*
 * Reacts to whatever enters the blade volume, but only while the linked mower is moving. A
 * collider's tag selects the player or character response, and a separate name check then decides
 * whether the object is cut, so neither test rules out the other. Damage and push come from
 * BlowTo, which can be called without a trigger instance.
 */
#include "game/core/interaction/lawn_mower_trigger.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/core/interaction/character_hits.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/family/granny.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_movement.hpp"
#include "game/props/pranks/lawn_mower.hpp"

namespace game {

void LawnMowerTrigger::Describe(engine::Fields<LawnMowerTrigger>& f) {
  f("missionObjectName", &LawnMowerTrigger::missionObjectName)
      .Required("lawnMower", &LawnMowerTrigger::lawnMower)("leafEffect", &LawnMowerTrigger::leafEffect)(
          "playerAudio", &LawnMowerTrigger::playerAudio);
}

LW_REGISTER_COMPONENT(LawnMowerTrigger);

namespace {
constexpr int kBladeDamage = 10;
constexpr float kStarHeight = 0.36f;  // m above the mower
}  // namespace

// The direction stays zero when the player has no movement component or no rotate pivot; the
// damage is dealt either way.
LawnMowerTrigger::Blow LawnMowerTrigger::BlowTo(const Player& player) {
  Blow blow{kBladeDamage, glm::vec3(0.f)};
  if (PlayerMovement* movement = player.playerMovement.Get())
    if (engine::Transform* pivot = movement->rotateTransform.Get()) blow.direction = -pivot->right();
  return blow;
}

void LawnMowerTrigger::OnTriggerEnter(engine::Collider& other) {
  LawnMower* mower = lawnMower.Get();
  if (!mower || !mower->isMoving) return;
  engine::GameObject& go = other.gameObject();

  if (go.CompareTag(Tag::Player)) {
    if (Player* player = ScenePlayer()) {
      const Blow blow = BlowTo(*player);
      player->Hit(blow.dame, nullptr, blow.direction);
    }
  } else if (go.CompareTag(Tag::NPC)) {
    // The star effect appears for anything tagged NPC, placed at the mower rather than at the
    // character; only Granny gets a further reaction.
    Spawner::Take(&Spawner::starHitEffectPool, mower->transform().position() + glm::vec3(0.f, kStarHeight, 0.f));
    if (auto* granny = dynamic_cast<Granny*>(CharacterBehind(go))) {
      engine::Log().info("prank {}: the mower hits {}", mower->PrankName(), granny->name());
      granny->HitByLawnMower();
    }
  }

  // A plant at the top of the hierarchy is scenery, not a planted plant: never cut.
  if (go.transform().parent() && go.name() == missionObjectName) {
    // Leaves and sound are optional, so a missing reference skips that effect and the plant is
    // still hidden.
    if (engine::render::ParticleSystem* leaves = leafEffect.Get()) leaves->Play();
    if (PlayerAudio* audio = playerAudio.Get()) audio->PlayAudio(StringConst::SOUND_PLANT_KILLED);
    go.SetActive(false);
  }
}

}  // namespace game
