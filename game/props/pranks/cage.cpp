#include "game/props/pranks/cage.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/assert.hpp"
#include "game/characters/animals/parrot.hpp"

namespace game {

LW_REGISTER_COMPONENT(Cage);

void Cage::Describe(engine::Fields<Cage>& f) {
  f("door", &Cage::door)("parrot", &Cage::parrot)("openAngle", &Cage::openAngle);
}

void Cage::Awake() {
  InteractableObject::Awake();
  if (engine::Transform* d = door.Get()) closedRotation_ = d->localRotation();
}

void Cage::Use() { LW_NOT_BUILT("the cage prank: freeing the parrot and calling Mother"); }

void Cage::OpenDoor() {
  doorOpen_ = true;
  if (engine::Transform* d = door.Get())
    d->SetLocalRotation(closedRotation_ * glm::angleAxis(glm::radians(openAngle), glm::vec3(0.f, 1.f, 0.f)));
}

void Cage::ResetPrankObject() {
  doorOpen_ = false;
  if (engine::Transform* d = door.Get()) d->SetLocalRotation(closedRotation_);
}

}  // namespace game
