#pragma once
// Places a display element by its world point, and reads it back. Through its rectangle when it has one, so the
// layout pass keeps the new place instead of the rectangle's earlier anchored position.
#include <glm/glm.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

inline void SetDisplayPosition(engine::Transform& t, glm::vec3 position) {
  if (auto* rect = t.gameObject().GetComponent<engine::ui::RectTransform>())
    rect->SetPosition(position);
  else
    t.SetPosition(position);
}

// The element's world point with its rectangles brought up to date first.
inline glm::vec3 DisplayPosition(engine::Transform& t) {
  if (auto* rect = t.gameObject().GetComponent<engine::ui::RectTransform>()) return rect->position();
  return t.position();
}

}  // namespace game
