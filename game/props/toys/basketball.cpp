/*
 * Adds sounds to the carried ball's drop and collision, and a separate random throw for Mother
 * that bypasses Drop and therefore its throw sound.
 */
#include "game/props/toys/basketball.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Basketball);

void Basketball::Describe(engine::Fields<Basketball>& f) { f("playerAudio", &Basketball::playerAudio); }

void Basketball::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_BALL_THROW);
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

// The base class handles every collision first; only the sound depends on the Metal layer.
void Basketball::OnCollisionEnter(const engine::Collision& collision) {
  InteractableObject::OnCollisionEnter(collision);
  const engine::GameObject* other = collision.gameObject;
  if (!other || other->layer() != Layer::Metal.index()) return;
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_BALL_IMPACT);
}

// The directions are the ball's own axes, so its current rotation steers the throw. Draws of 2 and
// 3 give an impulse of about 3.6, the root of 4 + 9. Without a rigidbody nothing happens.
void Basketball::DropByMother() {
  auto* body = GetComponent<engine::physics::Rigidbody>();
  if (!body) return;
  engine::Random& random = gameObject().world().random();
  const engine::Transform& t = transform();
  body->AddForce(t.forward() * random.Range(1.f, 3.f) + t.up() * random.Range(2.f, 4.f),
                 engine::physics::ForceMode::Impulse);
}

}  // namespace game
