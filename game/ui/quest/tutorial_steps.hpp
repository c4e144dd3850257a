#pragma once
// The first-run tutorial's triggers, on the tutorial overlay: the overlay appears when the letter
// is closed (step 0, the movement hint); walking `moveDistance` from where the player stood then
// brings the display back in and shows the jump hint (step 1); a jump shows the attack hint
// (step 2); the first pick-up (the first mission's pen) closes the overlay and shows the top bar
// and the gameplay display (the closing step).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace game {

class TutorialSteps : public engine::Component {
  LW_COMPONENT(TutorialSteps, engine::Component)

 public:
  engine::Ref<engine::Transform> player;  // whose walk and jump the steps wait for
  float moveDistance = 1.5f;              // m walked from the overlay's appearance to step 1
  std::string jumpButton = "jump";        // the input button that is the jump

  static constexpr int kClosingStep = 3;

  static void Describe(engine::Fields<TutorialSteps>& f) {
    f("player", &TutorialSteps::player)("moveDistance", &TutorialSteps::moveDistance)("jumpButton",
                                                                                      &TutorialSteps::jumpButton);
  }

  int step = 0;  // the step shown

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show(int next);
  glm::vec3 from_{0.f};
};

}  // namespace game
