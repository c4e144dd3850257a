/*
 * After one delay, finds the named objects in the running scene and takes one of two paths: a spot
 * that is a PrankNeighbourPos gets the item laid on it directly, while any other spot goes to
 * IEUseProp, which works through the player's PlayerInteraction. A missing item, player or first
 * prop ends the run with a warning.
 */
#include "game/demo/prank_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(PrankDemo);

namespace {
// Gives the first object visited that has both the name and the component, or null. The walk is
// not cut short, so !found keeps later namesakes from replacing it.
template <class T>
T* FindNamed(engine::World& world, const std::string& name) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found && go.name() == name) found = c;
  });
  return found;
}
}  // namespace

void PrankDemo::Start() {
  Super::Start();
  StartRoutine(IEPlace());
}

engine::Routine PrankDemo::IEPlace() {
  co_await engine::Seconds(placeAt);
  engine::World& world = gameObject().world();
  auto* prankItem = FindNamed<PrankPlaceableObject>(world, item);
  auto* prankSpot = FindNamed<PrankNeighbourPos>(world, spot);
  if (!prankSpot) {
    StartRoutine(IEUseProp());
    co_return;
  }
  if (!prankItem) {
    engine::Log().warn("prank demo: no \"{}\" or no \"{}\" in the game scene", item, spot);
    co_return;
  }
  prankItem->Catch();
  // The callback captures a Ref and checks it when it runs, rather than relying on the raw pointer
  // found now.
  engine::Ref<PrankPlaceableObject> held(prankItem);
  prankSpot->InteractWith(prankItem,
                          [held] {
                            if (PrankPlaceableObject* i = held.Get()) i->Drop(glm::vec3(0.f, 0.f, 1.f), true, false);
                          },
                          {}, {});
}

engine::Routine PrankDemo::IEUseProp() {
  engine::World& world = gameObject().world();
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  auto* prop = FindNamed<InteractableObject>(world, spot);
  if (!hands || !prop) {
    engine::Log().warn("prank demo: no player or no \"{}\" in the game scene", spot);
    co_return;
  }
  if (item.empty()) {
    hands->CheckCarryAction(prop);
    co_return;
  }
  auto* held = FindNamed<InteractableObject>(world, item);
  if (!held) {
    engine::Log().warn("prank demo: no \"{}\" in the game scene", item);
    co_return;
  }
  hands->PlayCarryAnim(held);
  // Waits at most 300 frames (5 s at 60 a second) for the carry to take hold; an item never taken
  // then ends the routine at the check below.
  for (int i = 0; i < 300 && !hands->IsCarrying; ++i) co_await engine::NextFrame{};
  std::vector<std::string> targets{spot};
  targets.insert(targets.end(), moreSpots.begin(), moreSpots.end());
  for (const std::string& name : targets) {
    // Once the item has left the hands, the remaining spots are skipped.
    if (!hands->IsCarrying) co_return;
    if (auto* target = FindNamed<InteractableObject>(world, name)) hands->CheckCarryAction(target);
    co_await engine::Seconds(0.3);
  }
}

}  // namespace game
