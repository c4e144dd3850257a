/*
 * Scales produce by its size and announces when it is taken or dropped, each time after the base
 * behaviour has run. Awake has to come before SetSize, since it stores the scale that sizes are
 * worked out from.
 */
#include "game/props/garden/agri_product.hpp"

#include "game/core/observer.hpp"

namespace game {

LW_REGISTER_COMPONENT(AgriProduct);

void AgriProduct::Describe(engine::Fields<AgriProduct>& f) {
  f("productSize", &AgriProduct::productSize)("baseReward", &AgriProduct::baseReward);
}

void AgriProduct::Awake() {
  InteractableObject::Awake();
  startScale_ = transform().localScale();
  currentSize = startScale_;
}

void AgriProduct::SetSize(AgriSize size) {
  productSize = size;
  // Multiplies the starting scale, not the current one, so repeated calls do not compound: from
  // 0.5, BIG gives 1.5 and a later MEDIUM gives 1.
  currentSize = startScale_ * static_cast<float>(static_cast<int>(size));
  transform().SetLocalScale(currentSize);
}

void AgriProduct::Catch() {
  InteractableObject::Catch();
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::GrabAgriProduct, true);
}

void AgriProduct::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::GrabAgriProduct, false);
}

}  // namespace game
