/*
 * Turns a thrown body's first contact with the player into one hit. Collision and trigger
 * callbacks both lead to Touch, which filters the contact, sets isHitted and starts the routine
 * that deals the damage. The flag stays set until ReturnToPool, so a stone has to pass through
 * there before it can hurt again.
 */
#include "game/characters/stone.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player.hpp"

namespace game {

LW_REGISTER_COMPONENT(Stone);

namespace {
constexpr int kStoneDamage = 5;
}

void Stone::Describe(engine::Fields<Stone>& f) { f("initialAngle", &Stone::initialAngle); }

void Stone::ThrowTo(glm::vec3 force) {
  if (auto* body = GetComponent<engine::physics::Rigidbody>())
    body->AddForce(force, engine::physics::ForceMode::Impulse);
}

void Stone::ReturnToPool() {
  isHitted = false;
  ItemPool::ReturnToPool();
}

void Stone::OnCollisionEnter(const engine::Collision& collision) { Touch(collision.collider); }
void Stone::OnTriggerEnter(engine::Collider& other) { Touch(&other); }

void Stone::Touch(engine::Collider* other) {
  if (isHitted || !other || !other->gameObject().CompareTag(Tag::Player)) return;
  // The player is the owner of the collider touched, which may sit on one of its children.
  Player* player = other->gameObject().GetComponentInParent<Player>();
  // Leaving before the flag is set lets a later contact in the same flight still count.
  if (!player) return;
  // Set before the routine starts, because that may wait several frames for the player to stand
  // and further contacts would start more hits.
  isHitted = true;
  if (SoundManager* s = SoundManager::Instance())
    s->PlaySoundFXAt(StringConst::SOUND_STONE_HIT, transform().position());
  StartRoutine(IEHitPlayer(engine::Ref<Player>(player)));
}

engine::Routine Stone::IEHitPlayer(engine::Ref<Player> player) {
  if (Player* p = player.Get(); p && p->IsSitting) {
    if (p->OnForceStandUp.get()) p->OnForceStandUp.get()();
    // A player destroyed during the wait also ends it; the pointer is then fetched again and the
    // routine stops without damage.
    co_await engine::Until([player] { return !player.Get() || !player.Get()->IsSitting; });
  }
  Player* p = player.Get();
  if (!p) co_return;
  engine::Log().info("stone {}: hits the player", gameObject().name());
  p->Hit(kStoneDamage, {}, glm::vec3(0.f));
}

}  // namespace game
