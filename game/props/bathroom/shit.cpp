#include "game/props/bathroom/shit.hpp"

#include "engine/render/camera.hpp"

namespace game {

LW_REGISTER_COMPONENT(Shit);

void Shit::AddLightForce() {
  engine::physics::Rigidbody* body = RigidBodyComponent();
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!body || !cam) return;
  const glm::vec3 forward = cam->transform().forward();
  if (glm::length(forward) <= 1e-6f) return;
  body->AddForce(glm::normalize(forward) * kLightForce, engine::physics::ForceMode::Impulse);
}

}  // namespace game
