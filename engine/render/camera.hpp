#pragma once
// A camera draws the layers of its culling mask from its transform (looking along +Z) into the
// screen or into a named render texture.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit
};

class Camera : public Component {
  LW_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60.f;                            // degrees, vertical
  float nearClipPlane = 0.1f;                          // m
  float farClipPlane = 200.f;                          // m
  float depth = 0.f;                                   // drawing order: lower first, higher on top
  ClearFlags clearFlags = ClearFlags::Skybox;          // what fills the picture before drawing
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};  // colour for SolidColor
  int cullingMask = -1;                                // bit per layer drawn; -1 draws every layer
  bool orthographic = false;
  float orthographicSize = 5.f;               // m, half the picture's height
  glm::vec4 rect{0.f, 0.f, 1.f, 1.f};         // viewport x, y, width, height as fractions
  std::string targetTextureName;              // draws into this render texture, not the screen
  glm::vec2 targetTextureSize{256.f, 256.f};  // px, used when the texture is first made

  static void Describe(Fields<Camera>& f) {
    f("fieldOfView", &Camera::fieldOfView)("nearClipPlane", &Camera::nearClipPlane)(
        "farClipPlane", &Camera::farClipPlane)("depth", &Camera::depth)("clearFlags", &Camera::clearFlags)(
        "backgroundColor", &Camera::backgroundColor)("cullingMask", &Camera::cullingMask)(
        "orthographic", &Camera::orthographic)("orthographicSize", &Camera::orthographicSize)("rect", &Camera::rect)(
        "targetTexture", &Camera::targetTextureName)("targetTextureSize", &Camera::targetTextureSize);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The enabled camera tagged "MainCamera" in the current world, else the screen camera drawn
  // last; null when there is none.
  static Camera* main();

  std::shared_ptr<RenderTexture> targetTexture();
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
  bool drawsToScreen() const { return targetTextureName.empty() && !target_; }
  bool DrawsLayer(int layer) const { return (static_cast<uint32_t>(cullingMask) >> layer) & 1u; }

  // Size in pixels of what the camera drew last (the screen or its texture).
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  void SetPixelSize(int width, int height);
  float aspect() const;

  // View space is right-handed for GL: the camera looks down -Z there.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }
  // Pixels from the bottom-left corner; z is the distance in front of the camera (negative
  // behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;  // 0..1 across the picture
  Ray ScreenPointToRay(glm::vec2 pixels) const;
  Ray ViewportPointToRay(glm::vec2 viewport) const;

 private:
  std::shared_ptr<RenderTexture> target_;
  int pixelWidth_ = 1280;
  int pixelHeight_ = 720;
};

}  // namespace engine::render
