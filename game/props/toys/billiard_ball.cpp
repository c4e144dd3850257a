/*
 * Turns a use into a push away from the player and plays a click when balls collide, leaving
 * pick-up and collision basics to InteractableObject.
 */
#include "game/props/toys/billiard_ball.hpp"

#include "engine/physics/rigidbody.hpp"
#include "game/core/object_names.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(BilliardBall);

void BilliardBall::Describe(engine::Fields<BilliardBall>& f) {
  f("IsMainBilliard", &BilliardBall::IsMainBilliard)("playerAudio", &BilliardBall::playerAudio);
}

bool BilliardBall::IsRequiredObject() const { return InteractableObject::IsRequiredObject() && !IsMainBilliard; }

void BilliardBall::Use() {
  InteractableObject::Use();
  if (Player* player = ScenePlayer()) AddForce(player->transform());
}

// Dropping the height before normalizing keeps the strength the same whatever the player's height:
// an offset of (3, -1, 4) becomes (0.6, 0, 0.8) and the impulse (6, 0, 8). The length test avoids
// normalizing a zero vector, which would yield NaN.
void BilliardBall::AddForce(const engine::Transform& from) {
  auto* body = GetComponent<engine::physics::Rigidbody>();
  if (!body) return;
  glm::vec3 d = transform().position() - from.position();
  d.y = 0.f;
  d = glm::length(d) > 0.00001f ? glm::normalize(d) : glm::vec3(0.f);
  body->AddForce(d * kStrikeImpulse, engine::physics::ForceMode::Impulse);
}

void BilliardBall::OnCollisionEnter(const engine::Collision& collision) {
  InteractableObject::OnCollisionEnter(collision);
  const engine::GameObject* other = collision.gameObject;
  if (!other || other->name().find(ObjectName::BilliardBall) == std::string::npos) return;
  auto* body = GetComponent<engine::physics::Rigidbody>();
  // Each ball tests its own speed in its own handler, so one that is nearly at rest stays silent
  // even if the other is fast.
  if (!body || glm::length(body->velocity()) <= kClickSpeed) return;
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_BILLIARD);
}

}  // namespace game
