/*
 * Converts between world, viewport and screen coordinates and picks the main camera. Enabled
 * cameras enter their world's registry, which main() searches. The conversions all rest on
 * viewMatrix() and projectionMatrix(), and the pixel size given by SetPixelSize() feeds both the
 * aspect ratio and the screen coordinates, so it has to match the picture being drawn.
 */
#include "engine/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_registry.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(Camera);

void Camera::OnEnable() { RenderRegistry::Add(Install(gameObject().world()).cameras, this); }
void Camera::OnDisable() { RenderRegistry::Remove(RenderRegistry::Of(gameObject().world()).cameras, this); }

Camera* Camera::main() {
  World* w = World::Current();
  RenderRegistry* reg = w ? RenderRegistry::Find(*w) : nullptr;
  if (!reg) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : reg->cameras) {
    if (!c->enabled()) continue;
    // The tag wins at once, whatever the camera's depth and even if it draws into a texture.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // With >=, the later entry wins a tie: depths 0, 1, 1 pick the third camera.
    if (c->drawsToScreen() && (!best || c->depth >= best->depth)) best = c;
  }
  return best;
}

std::shared_ptr<RenderTexture> Camera::targetTexture() {
  // The texture is fetched on first use and then kept, so later changes to the name or size don't
  // affect it.
  if (!target_ && !targetTextureName.empty())
    target_ = RenderTexture::Get(targetTextureName, static_cast<int>(targetTextureSize.x),
                                 static_cast<int>(targetTextureSize.y));
  return target_;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
  target_ = std::move(texture);
  // The name follows the texture; were it left in place after a null, targetTexture() would fetch
  // the old one again.
  targetTextureName = target_ ? target_->name() : std::string();
}

void Camera::SetPixelSize(int width, int height) {
  // At least one pixel each way, since ScreenPointToRay() divides by both.
  pixelWidth_ = std::max(1, width);
  pixelHeight_ = std::max(1, height);
}

// A 1280x720 picture with a rect half as wide gives 640 / 720, about 0.89.
float Camera::aspect() const {
  const float w = static_cast<float>(pixelWidth_) * rect.z;
  const float h = static_cast<float>(pixelHeight_) * rect.w;
  return h > 0 ? w / h : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
  // The world is left-handed (+Z forward); flipping Z gives GL's right-handed view space.
  const glm::mat4 flip = glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1));
  const Transform& t = transform();
  // The transform's scale is left out, so scaling the object doesn't distort the view.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return flip * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = projectionMatrix() * view;
  // In perspective, w is the distance ahead and reaches 0 in the camera's own plane; the floor
  // avoids dividing by it. Points behind come out mirrored in x and y, so check z first.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const float w = static_cast<float>(pixelWidth_), h = static_cast<float>(pixelHeight_);
  // With rect x and width both 0.5 on 1280 pixels, viewport x 0.5 lands at 960.
  return {(rect.x + v.x * rect.z) * w, (rect.y + v.y * rect.w) * h, v.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const glm::mat4 inv = glm::inverse(viewProjectionMatrix());
  const glm::vec2 ndc = viewport * 2.f - 1.f;
  // Unprojects the point on the near and far planes, so the ray starts on the near plane rather
  // than at the camera, in orthographic views too.
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.f, 1.f);
  nearP /= nearP.w;
  farP /= farP.w;
  return {glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
  const float w = static_cast<float>(pixelWidth_), h = static_cast<float>(pixelHeight_);
  const glm::vec2 vp{(pixels.x / w - rect.x) / rect.z, (pixels.y / h - rect.y) / rect.w};
  return ViewportPointToRay(vp);
}

}  // namespace engine::render
