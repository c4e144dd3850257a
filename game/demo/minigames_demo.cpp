/*
 * Goes through the piano, sand bag, fishing rod, jigsaw and console games in one routine, a slot
 * apart. ReadyAt frees the player from the previous seat and moves him to the next prop, which is
 * then used or, for the rod, taken in hand. A missing prop leaves its slot empty but keeps the
 * wait, so the fifth game opens at startAt + 4 * slot either way.
 */
#include "game/demo/minigames_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/minigames/fishing/fishing_rod.hpp"
#include "game/minigames/jigsaw/jigsaw.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/seats/piano.hpp"
#include "game/props/seats/sand_bag.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(MinigamesDemo);

namespace {
template <class T>
T* FirstInScene(engine::World& world) {
  T* found = nullptr;
  world.ForEachObject([&](engine::GameObject& go) {
    if (auto* c = go.GetComponent<T>(); c && !found) found = c;
  });
  return found;
}

// The player stands in front of the seat, clear of whoever sat before.
Player* ReadyAt(const engine::Transform& seat) {
  Player* player = ScenePlayer();
  if (!player) return nullptr;
  // The seat's own close action ends the earlier game, and it must run before the teleport, while
  // he still sits there. It may be unset, hence the get() test.
  if (player->IsSitting && player->OnForceStandUp.get()) (*player->OnForceStandUp)();
  player->TeleportTo(seat.position() + seat.forward() * 1.4f);
  return player;
}
}  // namespace

void MinigamesDemo::Start() { StartRoutine(IEPlay()); }

engine::Routine MinigamesDemo::IEPlay() {
  engine::World& world = gameObject().world();
  co_await engine::Seconds{startAt};
  // The household keeps out of the way of the games.
  world.ForEachObject([](engine::GameObject& go) {
    if (go.GetComponent<NPC>()) go.SetActive(false);
  });
  // The order of the tests matters: the player is stood up and moved only once the prop is known
  // to exist.
  if (Piano* piano = FirstInScene<Piano>(world); piano && ReadyAt(piano->transform())) piano->Use();
  co_await engine::Seconds{slot};
  if (SandBag* bag = FirstInScene<SandBag>(world); bag && ReadyAt(bag->transform())) bag->Use();
  co_await engine::Seconds{slot};
  if (FishingRodItem* rod = FirstInScene<FishingRodItem>(world); rod && ReadyAt(rod->transform()))
    if (PlayerInteraction* hands = ScenePlayer()->playerInteraction()) {
      // Empties the hands before the rod goes in. ScenePlayer() needs no null test here, as
      // ReadyAt has just returned him.
      hands->DropItem(false);
      hands->PlayCarryAnim(rod);
    }
  co_await engine::Seconds{slot};
  if (Jigsaw* table = FirstInScene<Jigsaw>(world); table && ReadyAt(table->transform())) table->Use();
  co_await engine::Seconds{slot};
  // This game opens as a panel with no prop to stand at, so the player is stood up here without
  // ReadyAt.
  if (Player* player = ScenePlayer(); player && player->IsSitting && player->OnForceStandUp.get())
    (*player->OnForceStandUp)();
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::TicTacToe, true);
  engine::Log().info("minigames demo: the console's game");
}

}  // namespace game
