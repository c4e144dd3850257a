#include "app/script_sight.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/camera_drag_rotate.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "game/player/player.hpp"

namespace app {

namespace {
constexpr float kFloorUnder = 2.f;   // m from the walker to the floor under it
constexpr float kLineRadius = 0.3f;  // m, the half width of a clear line
constexpr float kFloorNear = 6.f;    // m from an object to the floor nearest it (in the pond, on a roof)
}  // namespace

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
  // What the eye aims at: the middle of the object's solid shape (a door's leaf, not its hinge;
  // a body's chest height, not its feet).
  for (const engine::Collider* shape : object->GetComponents<engine::Collider>())
    if (shape->enabled() && !shape->isTrigger) return object->transform().TransformPoint(shape->shapeDesc().center);
  return object->transform().position();
}

std::vector<glm::vec3> GameSight::Way(glm::vec3 from, glm::vec3 to) const {
  const auto start = engine::nav::SamplePosition(from, kFloorUnder);
  const auto end = engine::nav::SamplePosition(to, kFloorNear);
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

bool GameSight::Clear(const std::string& name, glm::vec3 eye) const {
  const engine::GameObject* object = world_.Find(name);
  const std::optional<glm::vec3> middle = Find(name);
  if (!object || !middle) return false;
  const glm::vec3 line = *middle - eye;
  const float length = glm::length(line);
  if (length < 1e-3f) return true;
  const game::Player* player = game::ScenePlayer();
  const uint32_t others =
      player ? engine::physics::kAllLayers & ~(1u << player->gameObject().layer()) : engine::physics::kAllLayers;
  // What is thrown or shot leaves from the hands, beside the eye: the line is as wide as that.
  const auto hit = engine::physics::SphereCast(eye, kLineRadius, line / length, length + 0.5f, others,
                                               engine::physics::TriggerRule::Ignore);
  if (!hit || !hit->collider) return true;
  const engine::Transform& struck = hit->collider->transform();
  return struck.IsChildOf(&object->transform()) || (player && struck.IsChildOf(&player->transform()));
}

}  // namespace app
