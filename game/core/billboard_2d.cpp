#include "game/core/billboard_2d.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

namespace game {

LW_REGISTER_COMPONENT(_2DBillboard);

void _2DBillboard::Update() {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return;
  const glm::vec3 toCamera = camera->transform().position() - transform().position();
  if (toCamera.x == 0 && toCamera.z == 0) return;  // straight above or below: keep the heading
  float heading = glm::degrees(std::atan2(toCamera.x, toCamera.z));
  if (heading < 0) heading += 360.f;
  transform().SetEulerAngles({0.f, heading, 0.f});
}

}  // namespace game
