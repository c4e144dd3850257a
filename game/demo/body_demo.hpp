#pragma once
// A small scene for looking at the bodies: every body stands idling in a row, and the drivers
// listed here walk on the spot from the first frame, so a screenshot catches them mid-stride.
#include <vector>

#include "engine/core/component.hpp"

namespace game {

class NPCAnimation;

class BodyDemo : public engine::Component {
  LW_COMPONENT(BodyDemo, engine::Component)

 public:
  std::vector<engine::Ref<NPCAnimation>> walkers;  // set walking at the first frame

  static void Describe(engine::Fields<BodyDemo>& f);

  void Start() override;
};

}  // namespace game
