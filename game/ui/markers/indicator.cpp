#include "game/ui/markers/indicator.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/ui/ui_position.hpp"

namespace game {

LW_REGISTER_COMPONENT(Indicator);

namespace {
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};
}  // namespace

void Indicator::SetTarget(engine::Transform* newTarget) {
  target_ = newTarget;
  gameObject().SetActive(newTarget != nullptr);
}

void Indicator::LateUpdate() {
  engine::Transform* targetTf = target_.Get();
  if (!targetTf) return;
  UpdatePosition(*targetTf);
  UpdateView(*targetTf);
}

void Indicator::UpdatePosition(engine::Transform& targetTf) {
  engine::ui::RectTransform* area = rendererRectTransform.Get();
  engine::render::Camera* cam = engine::render::Camera::main();
  if (!area || !cam) return;

  engine::ui::Rect usable = area->rect();
  usable.x += margin;
  usable.y += margin;
  usable.width -= 2.f * margin;
  usable.height -= 2.f * margin;

  const glm::vec3 screen = cam->WorldToScreenPoint(targetTf.position());
  glm::vec2 local;
  {
    // The area's chain was laid out by the read of its rectangle just above and nothing has
    // changed it since: the screen point is mapped through it as it stands.
    const engine::ui::LayoutPassScope laidOut;
    if (!engine::ui::ScreenPointToLocalPointInRectangle(*area, glm::vec2(screen), local)) return;
  }
  float a = local.x, b = local.y;
  const float z = screen.z;

  const float W = usable.width - width;
  const float H = usable.height - height;
  const float xMin = usable.x + width * 0.5f;
  const float yMin = usable.y + height * 0.5f;
  engine::Transform& areaTf = area->transform();
  engine::Transform* upright = notRotateRectTransform ? &notRotateRectTransform->transform() : nullptr;

  const bool onScreen = z >= 0.f && a >= xMin && a <= xMin + W && b + offSetHead >= yMin && b + offSetHead <= yMin + H;
  if (onScreen) {
    transform().SetLocalRotation(kNoRotation);
    if (upright) upright->SetLocalRotation(kNoRotation);
    PlaceMarker(areaTf, glm::vec3(a, b + offSetHead, 0.f));
    return;
  }
  // An area too small for the marker has no edge to sit on.
  if (W <= 0.f || H <= 0.f) return;

  // Behind the camera the projection comes out mirrored.
  if (z < 0.f) {
    a = -a;
    b = -b;
  }
  float x, y;
  if (std::abs(a / W) > std::abs(b / H)) {
    x = W * 0.5f * Sign(a / W);
    y = x * b / a;
  } else {
    y = H * 0.5f * Sign(b / H);
    x = b != 0.f ? a * y / b : 0.f;  // a target at the very centre: straight down the middle
  }
  PlaceMarker(areaTf, glm::vec3(x, y, 0.f));

  // Signed angle from straight down to the marker's offset, so its lower side faces the target.
  const glm::vec2 down(0.f, -1.f), to(x, y);
  const float lengths = glm::length(to);
  float angle = 0.f;
  if (lengths >= 1e-15f) {
    angle = std::acos(glm::clamp(glm::dot(down, to) / lengths, -1.f, 1.f));
    if (x < 0.f) angle = -angle;
  }
  transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f)));
  if (upright) upright->SetLocalRotation(kNoRotation);
}

void Indicator::PlaceMarker(engine::Transform& areaTf, glm::vec3 inArea) {
  const glm::vec3 at = areaTf.TransformPoint(inArea);
  if (transform().parent() != &areaTf) {
    SetDisplayPosition(transform(), at);
    return;
  }
  // A marker straight inside the area hangs on the chain the read of the area's rectangle laid
  // out this frame, which nothing has changed since: it is placed without laying it out again.
  const engine::ui::LayoutPassScope laidOut;
  SetDisplayPosition(transform(), at);
}

void Indicator::UpdateView(engine::Transform& targetTf) {
  engine::Transform* from = player.Get();
  if (!from || !engine::physics::PhysicsWorld::Current()) return;
  const glm::vec3 origin = from->position() + glm::vec3(0.f, kEyeHeight, 0.f);
  const glm::vec3 toTarget = targetTf.position() - origin;
  distance = glm::length(toTarget);
  direction = distance > 0.00001f ? toTarget / distance : glm::vec3(0.f);

  hit.reset();
  if (direction != glm::vec3(0.f))
    hit = engine::physics::Raycast(origin, direction, distance, static_cast<uint32_t>(blocklayerMask));
  bool blocked = false;
  if (hit) {
    const engine::Transform* body = hit->transform();
    const engine::Transform* shape = hit->collider ? &hit->collider->transform() : nullptr;
    blocked = body != &targetTf && shape != &targetTf;
  }
  if (blocked && !isBlockedView) {
    isBlockedView = true;
    SetImagesAlpha(kBlockedAlpha);
  } else if (!blocked && isBlockedView) {
    isBlockedView = false;
    SetImagesAlpha(1.f);
  }
}

void Indicator::SetImagesAlpha(float alpha) {
  for (auto& image : listImageDisplay)
    if (engine::ui::Image* img = image.Get()) img->SetAlpha(alpha);
}

}  // namespace game
