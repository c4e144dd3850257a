#pragma once
// The outline highlight of an object and everything under it: an outline of a colour and width
// around its silhouette, and an inner glow that lights its surface from the rim inwards.
// `ignore` suppresses it whatever `highlighted` says.
#include <glm/glm.hpp>

#include "engine/core/component.hpp"

namespace engine::render {

class HighlightEffect : public Component {
  LW_COMPONENT(HighlightEffect, Component)

 public:
  bool highlighted = false;
  bool ignore = false;
  glm::vec4 outlineColor{1.f, 0.85f, 0.15f, 1.f};
  float outlineWidth = 4.f;  // px
  float innerGlow = 0.f;     // 0..1 strength
  glm::vec4 innerGlowColor{1.f, 1.f, 1.f, 1.f};
  bool seeThrough = false;  // outline shown through what stands in front

  static void Describe(Fields<HighlightEffect>& f) {
    f("highlighted", &HighlightEffect::highlighted)("ignore", &HighlightEffect::ignore)(
        "outlineColor", &HighlightEffect::outlineColor)("outlineWidth", &HighlightEffect::outlineWidth)(
        "innerGlow", &HighlightEffect::innerGlow)("innerGlowColor", &HighlightEffect::innerGlowColor)(
        "seeThrough", &HighlightEffect::seeThrough);
  }

  void OnEnable() override;
  void OnDisable() override;

  void SetHighlighted(bool value) { highlighted = value; }
  // Drawn this frame: enabled, active, highlighted and not ignored.
  bool showing() const { return highlighted && !ignore && isActiveAndEnabled(); }
};

}  // namespace engine::render
