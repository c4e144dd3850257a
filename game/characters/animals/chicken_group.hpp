#pragma once
// The pen animals as a group: running out to their run points, going home, and the droppings of
// Grandpa's pig prank, shown one by one and hidden at once.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"

namespace game {

class Chicken;

class ChickenGroup : public engine::Component {
  LW_COMPONENT(ChickenGroup, engine::Component)

 public:
  std::vector<engine::Ref<Chicken>> listChicken;           // scene: the pen animals
  std::vector<engine::Ref<engine::Transform>> listRunPos;  // scene: the run point of the animal at the same index
  std::vector<engine::Ref<engine::GameObject>> listShit;   // scene: the prank's droppings

  static void Describe(engine::Fields<ChickenGroup>& f);

  // Animal i runs to run point i.
  void StartRun();
  // Every animal home.
  void StopRun();
  void SetActiveShit(bool active);
  engine::Routine IEActiveShit(bool active);
};

}  // namespace game
