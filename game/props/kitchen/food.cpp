/*
 * Lets the player eat food from the hands or toast from a plate, and puts what was eaten away.
 * Food::Use starts a routine that waits, heals and then clears the food from the hands, while
 * Dish::Use heals at once and returns only the item on the plate. Both reach the player through
 * the scene and skip the healing when there is none. A plate tracks its content with haveFood and
 * item, which SpawnItem fills and ReturnToPool clears.
 */
#include "game/props/kitchen/food.hpp"

#include "engine/core/log.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/object_names.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_stat.hpp"

namespace game {

LW_REGISTER_COMPONENT(Food);
LW_REGISTER_COMPONENT(Dish);
LW_REGISTER_COMPONENT(DishSpawnItem);

namespace {

void PlayEatAction(int index) {
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  if (PlayerAnimation* anim = hands ? hands->playerAnimation() : nullptr) {
    anim->SetActionIndex(index);
    anim->Action();
  }
}

PlayerStat* ScenePlayerStat() {
  Player* player = ScenePlayer();
  return player ? player->playerStat.Get() : nullptr;
}

// Health now, the stat's limits apply, and anger.
void HealAtOnce(int health, int anger) {
  PlayerStat* stat = ScenePlayerStat();
  if (!stat) return;
  stat->hp(stat->hp() + static_cast<float>(health));
  stat->angry(stat->angry() + anger);
}

}  // namespace

// ---- Food ----

void Food::Describe(engine::Fields<Food>& f) {
  f("health", &Food::health)("IsHealthByTime", &Food::IsHealthByTime)("helthTimeStep", &Food::helthTimeStep)(
      "totalHealthTime", &Food::totalHealthTime)("foodType", &Food::foodType);
}

void Food::OnEnable() {
  InteractableObject::OnEnable();
  // Cleared here as well as in Respawn, so a food brought back either way can be eaten again.
  eaten_ = false;
}

void Food::Respawn() {
  eaten_ = false;
  InteractableObject::Respawn();
}

void Food::Use() {
  if (eaten_) {
    engine::Log().info("food {}: already eaten", name());
    return;
  }
  // Set before the one-second wait in IEEat, so a second press during it is refused and cannot
  // heal twice.
  eaten_ = true;
  InteractableObject::Use();
  // The enum value doubles as the action index, 0 for Eatable and 1 for Drinkable, so renumbering
  // FoodType would change the action played.
  PlayEatAction(static_cast<int>(foodType));
  StartRoutine(IEEat());
}

engine::Routine Food::IEEat() {
  co_await engine::Seconds{kEatSeconds};
  if (IsHealthByTime) {
    if (PlayerStat* stat = ScenePlayerStat()) stat->HealthByTime(health, totalHealthTime, helthTimeStep);
  } else {
    HealAtOnce(health, kAngerOfAMeal);
  }
  engine::Log().info("food {}: eaten ({} health{})", name(), health, IsHealthByTime ? " over time" : "");
  // The eaten food leaves the hands: a pooled one goes back to its pool, any other home, hidden.
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  // The player may have let go of the food during the wait, so the hands are told to despawn only
  // if they still carry this very object.
  const bool held = hands && hands->IsCarrying && hands->targetInteractingObject.Get() == this;
  if (held) hands->Despawn();
  // A pooled food returns to its pool whether held or not. One without a pool is despawned by the
  // hands if held, otherwise by itself.
  if (Orgin())
    ReturnToPool();
  else if (!held)
    Despawn();
}

// ---- Dish ----

void Dish::Describe(engine::Fields<Dish>& f) { f("haveFood", &Dish::haveFood)("item", &Dish::item); }

void Dish::SpawnItem(ItemPoolManager& pool) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_PICKUP);
  haveFood = true;
  ItemPool* taken = pool.GetInstance();
  auto* food = dynamic_cast<DishSpawnItem*>(taken);
  LW_ASSERT(food, "a plate's pool hands out plate items");
  if (!food) return;
  // Use recognises toast by the item's name, so the instance must carry its template's name.
  if (ItemPool* model = pool.prefabTemplate()) food->gameObject().SetName(model->name());
  food->transform().SetParent(&transform(), false);
  food->transform().SetLocalPosition(food->localPos);
  item = engine::Ref<DishSpawnItem>(food);
}

void Dish::Use() {
  DishSpawnItem* food = item.Get();
  if (!haveFood || !food || food->name().find(ObjectName::Bread) == std::string::npos) return;
  InteractableObject::Use();
  haveFood = false;
  PlayEatAction(0);
  HealAtOnce(kBreadHealth, kBreadAnger);
  ReturnItem();
  engine::Log().info("plate {}: the toast eaten", name());
}

void Dish::ReturnItem() {
  if (DishSpawnItem* food = item.Get()) food->ReturnToPool();
  // Dropping the reference makes a second call do nothing, as when an already eaten plate goes
  // back to its pool.
  item = {};
}

void Dish::ReturnToPool() {
  ReturnItem();
  haveFood = false;
  InteractableObject::ReturnToPool();
}

}  // namespace game
