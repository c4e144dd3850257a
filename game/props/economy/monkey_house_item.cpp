/*
 * Runs one place as a small state machine over two flags: isUnlocked, read from the saved
 * preferences under the object's name, and InUse, set while the place has nothing to give. Start
 * derives both from the save and Unlock flips them during play. Use hands out the weapon, starts
 * the cooldown routine and sets InUse. The routine ends in RespawnObjectCooldown, which restores
 * the display and clears InUse, at once or, for a single weapon still in the hands, when that
 * weapon respawns.
 */
#include "game/props/economy/monkey_house_item.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/economy/parent_interactable_object.hpp"

namespace game {

LW_REGISTER_COMPONENT(MonkeyHouseItem);

namespace {
void HandShelfItemToPlayer(InteractableObject* item) {
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  if (!hands || !item) return;
  hands->DropItem(false);
  hands->PlayCarryAnim(item);
}

// The copy's interactable that stands where `original` stands among its object's components.
InteractableObject* ShelfItemCopyCounterpart(const InteractableObject& original, engine::GameObject& copy) {
  // Matches by index, so it relies on the copy keeping the original's component order: component 2
  // of the original gives component 2 of the copy, even when the object has several interactables.
  // The last line is the fallback when the copy has no such index.
  const auto& from = original.gameObject().components();
  for (size_t i = 0; i < from.size() && i < copy.components().size(); ++i)
    if (from[i].get() == &original) return dynamic_cast<InteractableObject*>(copy.components()[i].get());
  return copy.GetComponent<InteractableObject>();
}
}  // namespace

void MonkeyHouseItem::Describe(engine::Fields<MonkeyHouseItem>& f) {
  f.Required("objectToCooldown", &MonkeyHouseItem::objectToCooldown);
  f("insideObject", &MonkeyHouseItem::insideObject)("HaveOnlyOneInstance", &MonkeyHouseItem::HaveOnlyOneInstance);
}

void MonkeyHouseItem::RegisterMethods(engine::MethodBuilder<MonkeyHouseItem>& m) {
  m.Method("Cooldown", &MonkeyHouseItem::Cooldown);
}

void MonkeyHouseItem::Start() {
  InteractableObject::Start();
  isUnlocked = Prefs::SAVE_UNLOCK_REWARD_ITEM_(name());
  if (InteractableObject* weapon = objectToCooldown.Get()) weapon->gameObject().SetActive(isUnlocked);
  if (engine::render::HighlightEffect* cover = insideObject.Get()) {
    cover->SetHighlighted(true);
    cover->gameObject().SetActive(!isUnlocked);
  }
  InUse = !isUnlocked;
}

void MonkeyHouseItem::Unlock() {
  // The save is keyed by the object's name alone, so renaming the object loses its unlock and two
  // places with one name share it.
  Prefs::SAVE_UNLOCK_REWARD_ITEM_(name(), true);
  isUnlocked = true;
  InUse = false;
  if (engine::render::HighlightEffect* cover = insideObject.Get()) cover->gameObject().SetActive(false);
  if (InteractableObject* weapon = objectToCooldown.Get()) weapon->gameObject().SetActive(true);
  engine::Log().info("gacha shelf: {} unlocked", name());
}

void MonkeyHouseItem::Use() {
  if (!isUnlocked) return;
  OnInteractAction.Invoke();
  InteractableObject* weapon = objectToCooldown.Get();
  if (!weapon) return;
  if (HaveOnlyOneInstance) {
    HandShelfItemToPlayer(weapon);
  } else {
    // The copy is made while newObject reads as null. Later takes bring the same object back to
    // the shelf, and the spawn is announced only when it is created.
    if (!newObject.Get()) {
      engine::GameObject* copy = gameObject().world().Instantiate(weapon->gameObject(), &transform());
      copy->SetName(weapon->gameObject().name());
      newObject = engine::Ref<InteractableObject>(ShelfItemCopyCounterpart(*weapon, *copy));
      if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::SpawnInteractItem, newObject.Get());
    }
    InteractableObject* copy = newObject.Get();
    if (!copy) return;
    copy->transform().SetPosition(weapon->transform().position());
    copy->transform().SetRotation(weapon->transform().rotation());
    copy->gameObject().SetActive(true);
    weapon->SetHighlight(false);
    weapon->gameObject().SetActive(false);
    HandShelfItemToPlayer(copy);
  }
  engine::Log().info("gacha shelf: {} hands out {}", name(), weapon->name());
  Cooldown();
  InUse = true;
}

void MonkeyHouseItem::Cooldown() {
  // Stops the wait already running, so a call 15 s into it frees the place 20 s after that call,
  // not 5 s.
  StopRoutine(cooldown_.get());
  cooldown_ = StartRoutine(IECooldown());
}

engine::Routine MonkeyHouseItem::IECooldown() {
  co_await engine::Seconds{kCooldownSeconds};
  RespawnObjectCooldown();
}

void MonkeyHouseItem::RespawnObjectCooldown() {
  InteractableObject* weapon = objectToCooldown.Get();
  if (!weapon) {
    InUse = false;
    return;
  }
  if (HaveOnlyOneInstance) {
    // With a single weapon still held there is nothing to put back, so the place stays InUse and
    // leaves its release to the weapon's respawn action. That action holds a Ref, as the place may
    // be gone by then.
    if (weapon->OnHand) {
      engine::Ref<MonkeyHouseItem> self(this);
      weapon->RespawnAfterDropFlag = true;
      weapon->OnRespawnAfterDropAction = [self] {
        if (MonkeyHouseItem* place = self.Get()) place->InUse = false;
      };
      return;
    }
    weapon->Respawn();
    weapon->InUse = true;
    InUse = false;
    return;
  }
  weapon->gameObject().SetActive(true);
  if (auto* pack = dynamic_cast<ParentInteractableObject*>(weapon)) pack->ResetChildren();
  InUse = false;
}

}  // namespace game
