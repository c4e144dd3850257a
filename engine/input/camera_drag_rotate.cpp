#include "engine/input/camera_drag_rotate.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"

namespace engine::input {

LW_REGISTER_COMPONENT(CameraDragRotate);

void CameraDragRotate::Update() {
  InputSystem* input = InputSystem::Current();
  if (!input) return;
  render::PitchYawController* controller = target.Get();
  if (!controller) controller = gameObject().GetComponentInParent<render::PitchYawController>();
  if (!controller) return;
  const glm::vec2 d = input->Drag(drag).delta();
  if (d == glm::vec2(0.f)) return;
  // Dragging up looks up: the screen's y grows downwards and positive pitch looks down.
  controller->Rotate(d.x * sensitivity, (invertY ? -d.y : d.y) * sensitivity);
}

}  // namespace engine::input
