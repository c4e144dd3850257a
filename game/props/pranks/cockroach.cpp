/*
 * Frees the item from its carrier before the shared catch runs.
 */
#include "game/props/pranks/cockroach.hpp"

#include "game/characters/animals/spider.hpp"
#include "game/props/pranks/cup_of_tea.hpp"

namespace game {

LW_REGISTER_COMPONENT(Cockroach);

void Cockroach::Describe(engine::Fields<Cockroach>& f) {
  f("spider", &Cockroach::spider)("cupOfTea", &Cockroach::cupOfTea);
}

void Cockroach::Catch() {
  transform().SetParent(nullptr, true);
  // With no parent left, the local scale is its real size, whatever carried it.
  transform().SetLocalScale(defaultScale);
  if (Spider* s = spider.Get()) s->StopMove();
  PrankInteractWithObject::Catch();
}

}  // namespace game
