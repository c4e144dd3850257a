#include "game/demo/prank_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(PrankDemo);

namespace {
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
  if (!prankItem || !prankSpot) {
    engine::Log().warn("prank demo: no \"{}\" or no \"{}\" in the game scene", item, spot);
    co_return;
  }
  prankItem->Catch();
  engine::Ref<PrankPlaceableObject> held(prankItem);
  prankSpot->InteractWith(prankItem,
                          [held] {
                            if (PrankPlaceableObject* i = held.Get()) i->Drop(glm::vec3(0.f, 0.f, 1.f), true, false);
                          },
                          {}, {});
}

}  // namespace game
