#include "app/script_sight.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/camera_drag_rotate.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/render/camera.hpp"
#include "game/player/player.hpp"

namespace app {

namespace {
constexpr float kFloorSearch = 2.f;  // m from a point to the floor under or beside it
}

std::optional<glm::vec3> GameSight::Walker() const {
  const game::Player* player = game::ScenePlayer();
  if (!player) return std::nullopt;
  return player->transform().position();
}

std::optional<GameSight::View> GameSight::Look() const {
  const engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) return std::nullopt;
  return View{cam->transform().position(), cam->transform().forward()};
}

std::optional<glm::vec3> GameSight::Find(const std::string& name) const {
  const engine::GameObject* object = world_.Find(name);
  if (!object) return std::nullopt;
  return object->transform().position();
}

std::vector<glm::vec3> GameSight::Way(glm::vec3 from, glm::vec3 to) const {
  const auto start = engine::nav::SamplePosition(from, kFloorSearch);
  const auto end = engine::nav::SamplePosition(to, kFloorSearch);
  engine::nav::NavMeshPath path;
  if (!start || !end || !engine::nav::CalculatePath(start->position, end->position, engine::nav::kAllAreas, path))
    return {};
  return path.corners;
}

glm::vec2 GameSight::DegreesPerPixel() const {
  const game::Player* player = game::ScenePlayer();
  const engine::input::CameraDragRotate* drag = player ? player->cameraRotate.Get() : nullptr;
  if (!drag) return glm::vec2(0.f);
  return {drag->sensitivity, drag->invertY ? -drag->sensitivity : drag->sensitivity};
}

}  // namespace app
