/*
 * Circles the object around a centre point and keeps the main camera's culling mask in step with
 * it. A LateUpdate without a player advances the angle, places the object from it, then takes or
 * returns the hidden layers' bits. maskTaken_ carries those bits between calls, and OnDisable
 * gives them back.
 */
#include "game/core/startup/overview_camera.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "game/player/player.hpp"

namespace game {

LW_REGISTER_COMPONENT(OverviewCamera);

void OverviewCamera::OnEnable() { Place(); }

void OverviewCamera::LateUpdate() {
  // Once the scene has a player, its own camera is the view for good.
  if (ScenePlayer()) {
    engine::Log().info("overview camera: retired, the player's camera takes over");
    gameObject().SetActive(false);
    return;
  }
  // The wrap keeps the float small, so precision holds over a long wait: 358 plus a step of 6
  // becomes 4.
  angle = std::fmod(angle + degreesPerSecond * static_cast<float>(gameObject().world().time().deltaTime), 360.f);
  Place();
  HideLayers(isLive());
}

void OverviewCamera::OnDisable() { HideLayers(false); }

glm::vec3 OverviewCamera::Centre() const {
  if (engine::Transform* c = center.Get()) return c->position();
  return centerPoint;
}

void OverviewCamera::Place() {
  const float a = glm::radians(angle);
  const glm::vec3 c = Centre();
  // Angle 90 with radius 32 and height 20 gives an offset of about (32, 20, 0).
  transform().SetPosition(c + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius));
  transform().LookAt(c + glm::vec3(0.f, lookHeight, 0.f));
}

bool OverviewCamera::isLive() const {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) return false;
  auto* brain = cam->GetComponent<engine::render::CameraBrain>();
  auto* mine = GetComponent<engine::render::VirtualCamera>();
  return brain && mine && brain->activeVirtualCamera() == mine;
}

// A name that matches no layer adds no bit.
int OverviewCamera::HiddenMask() const {
  int mask = 0;
  for (const std::string& name : hiddenLayers) {
    if (const std::optional<int> layer = engine::Layers::Find(name)) mask |= 1 << *layer;
  }
  return mask;
}

// Safe to repeat each frame: with mask 0b111 and hidden bits 0b110, the first call takes 0b110 and
// the second takes 0.
void OverviewCamera::HideLayers(bool hide) {
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!cam) return;
  if (hide) {
    // Only the bits that were drawn are taken, so giving them back leaves the mask as it was.
    const int take = HiddenMask() & cam->cullingMask & ~maskTaken_;
    cam->cullingMask &= ~take;
    maskTaken_ |= take;
  } else if (maskTaken_) {
    cam->cullingMask |= maskTaken_;
    maskTaken_ = 0;
  }
}

}  // namespace game
