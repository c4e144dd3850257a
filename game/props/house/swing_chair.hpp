#pragma once
// A garden swing: a family member sits on it and it rocks until released.
#include "engine/tween/tween.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

class SwingChair : public InteractableObject {
  LW_COMPONENT(SwingChair, InteractableObject)

 public:
  engine::Ref<engine::Transform> sitPos;  // the seat anchor the rider is parented to
  engine::Ref<engine::Transform> rider;   // who sits on it now

  static void Describe(engine::Fields<SwingChair>& f);
  // Seats `interactableObject` (a family member passes itself and no callbacks).
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  // Seats a transform: the family's entry.
  void Seat(engine::Transform& who, const Action& releaseAfterDone = {});
  void ReleaseSwing();

 private:
  engine::tween::Tween swing_;
  glm::vec3 rest_{0.f};  // degrees: the local angles before the first ride
  bool restSaved_ = false;
};

}  // namespace game
