/*
 * Each use runs the base interaction, shows the cat object and then triggers its spin; a missing
 * object or animator skips just its own step.
 */
#include "game/props/toys/uiia_cat.hpp"

#include "engine/core/log.hpp"

namespace game {

LW_REGISTER_COMPONENT(UIIACat);

void UIIACat::Describe(engine::Fields<UIIACat>& f) {
  f.Required("catObject", &UIIACat::catObject);
  f("uiaCat", &UIIACat::uiaCat);
}

void UIIACat::Use() {
  InteractableObject::Use();
  if (engine::GameObject* cat = catObject.Get()) cat->SetActive(true);
  if (engine::animation::Animator* animator = uiaCat.Get()) animator->SetTrigger("Action");
  engine::Log().info("spinning cat: spins");
}

}  // namespace game
