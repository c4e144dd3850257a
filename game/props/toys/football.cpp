#include "game/props/toys/football.hpp"

#include "engine/physics/rigidbody.hpp"

namespace game {

LW_REGISTER_COMPONENT(Football);

void Football::AddForce(const engine::Transform& from) {
  auto* body = GetComponent<engine::physics::Rigidbody>();
  if (!body) return;
  glm::vec3 d = transform().position() - from.position();
  d.y = 0.f;
  if (glm::length(d) <= 0.f) return;
  body->AddForce(glm::normalize(d) * kKickImpulse, engine::physics::ForceMode::Impulse);
}

}  // namespace game
