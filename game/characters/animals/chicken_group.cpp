/*
 * Passes group orders on to the listed animals and times the droppings with a routine, skipping
 * entries whose object is gone.
 */
#include "game/characters/animals/chicken_group.hpp"

#include "engine/core/assert.hpp"
#include "game/characters/animals/chicken.hpp"

namespace game {

LW_REGISTER_COMPONENT(ChickenGroup);

namespace {
constexpr double kShitApartSeconds = 0.25;
}

void ChickenGroup::Describe(engine::Fields<ChickenGroup>& f) {
  f("listChicken", &ChickenGroup::listChicken)("listRunPos", &ChickenGroup::listRunPos)("listShit",
                                                                                        &ChickenGroup::listShit);
}

void ChickenGroup::StartRun() {
  // Both lists are read with the same index, so a shorter list of run points would be read past
  // its end.
  LW_ASSERT(listRunPos.size() >= listChicken.size(), "the pen has a run point for every animal");
  for (size_t i = 0; i < listChicken.size(); ++i) {
    Chicken* animal = listChicken[i].Get();
    engine::Transform* point = listRunPos[i].Get();
    if (animal && point) animal->RunTo(point->position());
  }
}

void ChickenGroup::StopRun() {
  for (const auto& ref : listChicken)
    if (Chicken* animal = ref.Get()) animal->StopRun();
}

void ChickenGroup::SetActiveShit(bool active) { StartRoutine(IEActiveShit(active)); }

engine::Routine ChickenGroup::IEActiveShit(bool active) {
  if (!active) {
    for (auto it = listShit.rbegin(); it != listShit.rend(); ++it)
      if (engine::GameObject* dropping = it->Get()) dropping->SetActive(false);
    co_return;
  }
  for (const auto& ref : listShit) {
    // The wait comes before each dropping: the first appears after 0.25 seconds, the fourth after
    // 1 second. An empty entry still takes its share of the time.
    co_await engine::Seconds{kShitApartSeconds};
    if (engine::GameObject* dropping = ref.Get()) dropping->SetActive(true);
  }
}

}  // namespace game
