#pragma once
// Small bases between the interactable object and the held items: how an item looks while it is
// in the player's hands (hidden, held in a fixed pose, worn), or solid only after its first drop.
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

// Hidden while held or used: the player's hand model shows it instead.
class DeactiveAfterCatchObject : public InteractableObject {
  LW_COMPONENT(DeactiveAfterCatchObject, InteractableObject)

 public:
  bool IsDeactiveAfterCatch = true;  // hide the item (out of sight, kinematic) once caught or used

  static void Describe(engine::Fields<DeactiveAfterCatchObject>& f) {
    f("IsDeactiveAfterCatch", &DeactiveAfterCatchObject::IsDeactiveAfterCatch);
  }

  void Use() override;
  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
};

// Held in a fixed pose: its model is turned upright in the hand and its own animation stops.
class KeepRotationObject : public DeactiveAfterCatchObject {
  LW_COMPONENT(KeepRotationObject, DeactiveAfterCatchObject)

 public:
  // The item's own animator; only switched off while held and on again after. Optional.
  engine::Ref<engine::Component> animator;
  engine::Ref<engine::Transform> rotateTf;  // the item's model; optional

  static void Describe(engine::Fields<KeepRotationObject>& f) {
    f("animator", &KeepRotationObject::animator)("rotateTf", &KeepRotationObject::rotateTf);
  }

  void Catch() override;
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;

 private:
  engine::Routine IECatchAtEndOfFrame();
};

// Worn by the player: using it puts it on.
class Equipment : public DeactiveAfterCatchObject {
  LW_COMPONENT(Equipment, DeactiveAfterCatchObject)

 public:
  void Use() override;
  virtual void OnEquip() {}
  virtual void OnUnequip() {}
};

// Placed in the scene with trigger colliders; its first drop makes it solid for good.
class TriggerInteractableObject : public InteractableObject {
  LW_COMPONENT(TriggerInteractableObject, InteractableObject)

 public:
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override;
  // The trigger switch of every collider of the object and its children.
  void SetTriggerCollider(bool isTrigger);
};

// A plain interactable that carries the number of the equipment it gives a character.
class PrankEquipment : public InteractableObject {
  LW_COMPONENT(PrankEquipment, InteractableObject)

 public:
  int id = 0;  // equipment id on the character that receives it

  static void Describe(engine::Fields<PrankEquipment>& f) { f("id", &PrankEquipment::id); }
};

}  // namespace game
