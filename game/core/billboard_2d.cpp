/*
 * Each frame turns the object about the vertical axis toward the main camera, and skips the write
 * when neither the inputs nor the resulting rotation have changed.
 */
#include "game/core/billboard_2d.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

namespace game {

LW_REGISTER_COMPONENT(_2DBillboard);

namespace {
template <class V>
bool BillboardSameBits(const V& a, const V& b) {
  // Exact bits, no tolerance: a needless mismatch, such as 0 against -0, only costs one more turn.
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

void _2DBillboard::Update() {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return;
  engine::Transform& t = transform();
  const glm::vec3 toCamera = camera->transform().position() - t.position();
  if (toCamera.x == 0 && toCamera.z == 0) return;  // straight above or below: keep the heading
  const engine::Transform* parent = t.parent();
  const glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  LastTurn& last = *last_;
  const glm::quat local = t.localRotation();
  if (last.valid && BillboardSameBits(last.toCamera, toCamera) &&
      BillboardSameBits(last.parentRotation, parentRotation) && BillboardSameBits(last.localRotation, local))
    return;
  // The angle is measured from +Z toward +X: a camera at offset (1, 0, 0) gives 90, one at (-1, 0,
  // 0) gives -90, stored as 270.
  float heading = glm::degrees(std::atan2(toCamera.x, toCamera.z));
  if (heading < 0) heading += 360.f;
  t.SetEulerAngles({0.f, heading, 0.f});
  // The local rotation is read back after the write, so a later change by other code shows up as a
  // difference and is corrected.
  last = {true, toCamera, parentRotation, t.localRotation()};
}

}  // namespace game
