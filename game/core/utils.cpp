/*
 * Stateless helpers that turn seconds into clock text, query the navigation mesh, and change scene
 * objects through references that may name nothing.
 */
#include "game/core/utils.hpp"

#include "engine/core/game_object.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace game {

std::string Utils::SecondToMinute(int sec) {
  const int minutes = sec / 60;
  const int seconds = sec % 60;
  // The test sec < 600 is the same as minutes < 10: 599 splits into 9 and 59 and gives "09:59",
  // while 600 gives "10:00".
  std::string m = sec < 600 ? "0" + std::to_string(minutes) : std::to_string(minutes);
  std::string s = seconds < 10 ? "0" + std::to_string(seconds) : std::to_string(seconds);
  return m + ":" + s;
}

bool Utils::IsPositionReachable(const engine::nav::NavMeshAgent* agent, glm::vec3 targetPosition) {
  if (!agent) return false;
  engine::nav::NavMeshPath path;
  return agent->CalculatePath(targetPosition, path) && path.status == engine::nav::PathStatus::Complete;
}

bool Utils::IsPositionOnNavMesh(glm::vec3 point) {
  // The search radius equals the limit tested below, and that test is strict, so a surface point
  // exactly 0.1 m away counts as off the mesh.
  const auto hit = engine::nav::SamplePosition(point, kOnNavMeshDistance, engine::nav::kAllAreas);
  return hit && hit->distance < kOnNavMeshDistance;
}

void Utils::SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

void Utils::SetActive(const engine::Ref<engine::ui::Button>& button, bool active) {
  if (engine::ui::Button* b = button.Get()) b->gameObject().SetActive(active);
}

void Utils::SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace game
