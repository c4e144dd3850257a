#include "game/demo/economy_demo.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player.hpp"
#include "game/props/economy/gacha_screen.hpp"
#include "game/props/economy/lucky_spin.hpp"
#include "game/props/economy/monkey_house.hpp"
#include "game/props/economy/monkey_house_shelf.hpp"
#include "game/props/garden/plant.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(EconomyDemo);

namespace {
template <class T>
T* FindEconomyProp(engine::World& world) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found) found = c;
  });
  return found;
}

// Puts the player `distance` m from the prop towards `side`, looking at `aimHeight` above it.
void StandAtEconomyProp(const engine::Component& prop, glm::vec3 side, float distance, float aimHeight) {
  if (UIManager* ui = UIManager::Instance()) ui->ToggleOffActivePanel();
  Player* player = ScenePlayer();
  if (!player) return;
  constexpr float kEyeHeight = 0.8f;  // m, the player's eye above his feet
  const glm::vec3 at = prop.transform().position();
  const glm::vec3 stand = at + glm::normalize(side) * distance;
  player->TeleportTo(stand);
  // The view turns about the player's root: its yaw is taken from the root's.
  const glm::vec3 d = at + glm::vec3(0.f, aimHeight, 0.f) - (stand + glm::vec3(0.f, kEyeHeight, 0.f));
  if (engine::render::PitchYawController* view = player->cameraPitch.Get()) {
    view->SetYaw(glm::degrees(std::atan2(d.x, d.z)) - player->transform().eulerAngles().y);
    view->SetPitch(glm::degrees(-std::atan2(d.y, glm::length(glm::vec2(d.x, d.z)))));
  }
}
}  // namespace

void EconomyDemo::Start() {
  Super::Start();
  StartRoutine(IEShow());
}

engine::Routine EconomyDemo::IEShow() {
  engine::World& world = gameObject().world();
  co_await engine::Seconds(1.f);
  if (LuckySpin* wheel = FindEconomyProp<LuckySpin>(world)) {
    Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + LuckySpin::kFee);
    StandAtEconomyProp(*wheel, {0.f, 0.f, 1.f}, 3.f, 1.2f);
    wheel->Use();
    co_await engine::Seconds(stageSeconds);
  }
  if (MonkeyHouse* house = FindEconomyProp<MonkeyHouse>(world)) {
    Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + MonkeyHouse::kRebuildCost);
    StandAtEconomyProp(*house, {0.f, 0.f, 1.f}, 5.5f, 1.f);
    house->Use();
    co_await engine::Seconds(stageSeconds);
    // The show ends on the repair popup: closed, the rebuilt house is seen again.
    if (UIManager* ui = UIManager::Instance()) ui->ToggleOffActivePanel();
    co_await engine::Seconds(3.f);
  }
  if (GachaScreen* screen = FindEconomyProp<GachaScreen>(world)) {
    Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + screen->cost);
    screen->Use();
    // Seen from in front of the shelf, whose places light up in turn.
    if (MonkeyHouseShelf* shelf = screen->monkeyHouseShelf.Get())
      StandAtEconomyProp(*shelf, {-1.f, 0.f, 0.f}, 3.2f, 1.f);
    co_await engine::Seconds(stageSeconds);
  }
  if (Plant* plot = FindEconomyProp<Plant>(world)) {
    StandAtEconomyProp(*plot, {-1.f, 0.f, 0.f}, 2.2f, 0.2f);
    plot->StartPlanting();
    plot->Ripe();
  }
  engine::Log().info("economy demo: every stage shown");
}

}  // namespace game
