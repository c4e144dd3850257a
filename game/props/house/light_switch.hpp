#pragma once
// A light switch: each use flips it and turns its lever to the on or off rotation.
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class LightSwitch : public InteractableObject {
  LW_COMPONENT(LightSwitch, InteractableObject)

 public:
  bool IsOpening = true;         // on
  glm::vec3 openRotation{0.f};   // degrees (local Euler) while on
  glm::vec3 closeRotation{0.f};  // degrees (local Euler) while off

  static void Describe(engine::Fields<LightSwitch>& f) {
    f("IsOpening", &LightSwitch::IsOpening)("openRotation", &LightSwitch::openRotation)("closeRotation",
                                                                                        &LightSwitch::closeRotation);
  }
  void Use() override;
};

}  // namespace game
