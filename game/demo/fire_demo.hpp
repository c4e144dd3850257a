#pragma once
// The game scene with fire on a timer, for looking at it: the scene includes "Game"; the monkey
// lights the study table with the flame thrower (from 1 s), puts the mission box's fire out with
// the water gun (from 20 s), and turns the alien pistol's zone on in front of Mother (from 28 s).
#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class InteractableObject;

class FireDemo : public engine::Component {
  LW_COMPONENT(FireDemo, engine::Component)

 public:
  void Start() override;

 private:
  engine::Routine IEShow();
  // The monkey stands at `from` looking at `at` with `item` in his hands; false when something is missing.
  bool Hold(const char* item, glm::vec3 from, glm::vec3 at);
  InteractableObject* held_ = nullptr;
};

}  // namespace game
