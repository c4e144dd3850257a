#pragma once
// The garden swing and the plain chair: places that hold what is put on them. The swing swings its
// rider (an item from the player, or a family member who sits on it) until the rider is picked up
// or gets off; the chair only holds its item.
#include "engine/tween/tween.hpp"
#include "game/core/interaction/place_to_put.hpp"

namespace game {

class SwingChair : public PlaceToPut {
  LW_COMPONENT(SwingChair, PlaceToPut)

 public:
  static constexpr float kSwingDegrees = 30.f;  // degrees each way about the seat's rest angle

  // Seats `interactableObject` under placePos and swings; a family member passes itself and no
  // callbacks.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  // Stops the swing, back to its rest angle, and frees the rider.
  void ReleaseSwing();

 private:
  void StartSwing();
  glm::vec3 rest_{0.f};  // degrees: the seat's local angles before the first ride
  bool restSaved_ = false;
};

class RockingChair : public PlaceToPut {
  LW_COMPONENT(RockingChair, PlaceToPut)

 public:
  // Holds the item at placePos until it is picked up.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
  void Use() override { InteractableObject::Use(); }
};

}  // namespace game
