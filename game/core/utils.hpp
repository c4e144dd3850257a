#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine::nav {
class NavMeshAgent;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

struct Utils {
  // Minutes and seconds joined by ":", each with a leading zero below 10 (65 → "01:05",
  // 6000 → "100:00"). Callers pass counts of seconds from 0 up.
  static std::string SecondToMinute(int sec);

  // Whether `agent` can walk all the way to `targetPosition`: a path exists and is complete. A
  // missing agent, one off the mesh or a partial path gives false.
  static bool IsPositionReachable(const engine::nav::NavMeshAgent* agent, glm::vec3 targetPosition);
  // Whether `point` lies on the navigation surface: the nearest surface point, over all areas,
  // is less than 0.1 m away.
  static bool IsPositionOnNavMesh(glm::vec3 point);

  // Shows or hides the object `go` names; nothing when it names none.
  static void SetActive(const engine::Ref<engine::GameObject>& go, bool active);
  static void SetActive(const engine::Ref<engine::ui::Button>& button, bool active);  // the button's object
  // Sets the text `text` names; nothing when it names none.
  static void SetText(const engine::Ref<engine::ui::Text>& text, std::string value);

  static constexpr float kOnNavMeshDistance = 0.1f;  // m
};

}  // namespace game
