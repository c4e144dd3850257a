/*
 * Turns contact with a player-layer object into a push: the trigger callback passes that object's
 * transform to AddForce, which needs a Rigidbody on the ball.
 */
#include "game/props/toys/football.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/tags_and_layers.hpp"

namespace game {

LW_REGISTER_COMPONENT(Football);

void Football::AddForce(const engine::Transform& from) {
  auto* body = GetComponent<engine::physics::Rigidbody>();
  if (!body) return;
  glm::vec3 d = transform().position() - from.position();
  // Flattened before normalizing, so a height difference neither lifts the ball nor weakens the
  // push: (3, 2, 4) becomes (0.6, 0, 0.8), an impulse of (6, 0, 8).
  d.y = 0.f;
  if (glm::length(d) <= 0.00001f) return;
  body->AddForce(glm::normalize(d) * kKickImpulse, engine::physics::ForceMode::Impulse);
}

void Football::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() == Layer::Player.index()) AddForce(other.transform());
}

}  // namespace game
