#pragma once
// A small scene for looking at the on-screen marker: the marker follows one target while an
// orbiting camera carries the target across the view and behind it, so the marker can be seen
// hanging over the target and waiting at the screen edge, turned toward it.
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace game {

class Indicator;

class MarkerDemo : public engine::Component {
  LW_COMPONENT(MarkerDemo, engine::Component)

 public:
  engine::Ref<Indicator> indicator;       // the marker to aim
  engine::Ref<engine::Transform> target;  // what it points at

  static void Describe(engine::Fields<MarkerDemo>& f);

  void Start() override;
};

}  // namespace game
