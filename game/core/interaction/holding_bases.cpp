/*
 * Changes how an item looks and collides by adding steps around the base Use, Catch and Drop.
 * Hiding goes through FakeSetActive, and the held pose is set by an end-of-frame routine that then
 * runs the normal catch. The overrides still call their parent version, so the base flags and
 * physics switches stay in step.
 */
#include "game/core/interaction/holding_bases.hpp"

#include "engine/physics/collider.hpp"
#include "game/player/player.hpp"

namespace game {

LW_REGISTER_COMPONENT(DeactiveAfterCatchObject);
LW_REGISTER_COMPONENT(KeepRotationObject);
LW_REGISTER_COMPONENT(Equipment);
LW_REGISTER_COMPONENT(TriggerInteractableObject);
LW_REGISTER_COMPONENT(PrankEquipment);

void DeactiveAfterCatchObject::Use() {
  InteractableObject::Use();
  if (IsDeactiveAfterCatch) FakeSetActive(false);
}

void DeactiveAfterCatchObject::Catch() {
  InteractableObject::Catch();
  if (IsDeactiveAfterCatch) FakeSetActive(false);
}

void DeactiveAfterCatchObject::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  // Only an item that was hidden comes back: one that never hid has no position to restore and
  // behaves like a plain interactable.
  if (IsDeactiveAfterCatch) FakeSetActive(true);
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

void KeepRotationObject::Catch() {
  if (engine::Component* a = animator.Get()) a->SetEnabled(false);
  if (!rotateTf.Get()) {
    DeactiveAfterCatchObject::Catch();
    return;
  }
  // The hand pose is set by the carry step this frame; the model is turned after it.
  StartRoutineIfActive(IECatchAtEndOfFrame());
}

// The normal catch runs after the wait, so InUse and OnHand are not yet set by this catch for the
// rest of the frame in which it began.
engine::Routine KeepRotationObject::IECatchAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  if (engine::Transform* model = rotateTf.Get()) {
    model->SetLocalEulerAngles({0.f, 0.f, 90.f});
    model->SetLocalPosition(glm::vec3(0.f));
  }
  DeactiveAfterCatchObject::Catch();
}

void KeepRotationObject::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  DeactiveAfterCatchObject::Drop(direction, forcePlace, shouldDropChecking);
  transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (engine::Component* a = animator.Get()) a->SetEnabled(true);
}

void Equipment::Use() {
  DeactiveAfterCatchObject::Use();
  if (Player* player = ScenePlayer()) player->Equip(this);
}

void TriggerInteractableObject::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  // The switch comes before the base drop, which enables the colliders and may throw the object:
  // they must be solid by then.
  SetTriggerCollider(false);
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
}

void TriggerInteractableObject::SetTriggerCollider(bool isTrigger) {
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) c->isTrigger = isTrigger;
}

}  // namespace game
