/*
 * Toggles a door between closed and open. A use flips the state, sets the navigation obstacle to
 * match, starts the turn of the leaf with a counter-turn of the frame, and raises the event for
 * the new state. The portals are left out of that path: they close through a separate method
 * registered by name.
 */
#include "game/props/house/door.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.hpp"
#include "engine/navigation/nav_mesh_obstacle.hpp"
#include "engine/render/occlusion_portal.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(Door);

namespace {
constexpr float kSwingSeconds = 0.4f;
}

void Door::Describe(engine::Fields<Door>& f) {
  f("canInteractByNPC", &Door::canInteractByNPC)("isOpening", &Door::isOpening)("openAngle", &Door::openAngle)(
      "frame", &Door::frame)("onOpen", &Door::onOpen)("onClose", &Door::onClose);
  f("carveWhileClosed", &Door::carveWhileClosed)("portal", &Door::portal);
}

void Door::RegisterMethods(engine::MethodBuilder<Door>& m) { m.Method("ClosePortal", &Door::ClosePortal); }

void Door::ClosePortal() {
  for (const auto& ref : portal)
    if (engine::render::OcclusionPortal* p = ref.Get()) p->open = false;
}

void Door::Use() {
  engine::Transform& t = transform();
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlaySoundFXAt(StringConst::SOUND_OPEN_CLOSE_DOOR, t.position());
  isOpening = !isOpening;
  engine::Log().info("door {}: {}", name(), isOpening ? "opens" : "closes");
  // An ordinary door carves while open and stops once closed; with carveWhileClosed set, carving
  // stays true in both states.
  if (auto* obstacle = GetComponent<engine::nav::NavMeshObstacle>()) obstacle->carving = isOpening || carveWhileClosed;
  // The leaf turns about the door's origin (its hinge); the frame, a child with the same origin,
  // turns back by as much so it stays in the wall.
  const float angle = isOpening ? openAngle : 0.f;
  // The target is built from defaultRotation, not from the current pose, so a use in mid-swing
  // adds no error to later turns.
  const glm::quat leaf = defaultRotation * glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
  // A second use within 0.4 s would otherwise leave two tweens writing the same rotation.
  engine::tween::TweenManager::Of(gameObject().world()).Kill(t);
  engine::tween::RotateQuaternion(t, leaf, kSwingSeconds);
  if (engine::Transform* f = frame.Get()) {
    engine::tween::TweenManager::Of(gameObject().world()).Kill(*f);
    // With a leaf at +120 degrees the child frame goes to -120 locally, which cancels to 0 in the
    // wall. This relies on the frame having no local rotation of its own when the door is closed.
    engine::tween::LocalRotateQuaternion(*f, glm::angleAxis(glm::radians(-angle), glm::vec3(0, 1, 0)), kSwingSeconds);
  }
  // The events fire as the swing starts, so listeners run while the leaf is still near its old
  // angle.
  if (isOpening)
    onOpen.Invoke();
  else
    onClose.Invoke();
}

}  // namespace game
