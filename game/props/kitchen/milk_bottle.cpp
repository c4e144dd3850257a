/*
 * Tracks how far the baby's bottle is prepared and whether the player may put it down. The lock is
 * set from the saved mission in Start and afterwards by each QuestChange event, both compared with
 * milkMixQuestID. The powder box sets HaveMilk on the bottle and then hides itself.
 */
#include "game/props/kitchen/milk_bottle.hpp"

#include "engine/core/log.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"

namespace game {

LW_REGISTER_COMPONENT(MilkBottle);
LW_REGISTER_COMPONENT(MilkFlourBox);

void MilkBottle::Describe(engine::Fields<MilkBottle>& f) {
  f("nap", &MilkBottle::nap)("IsClean", &MilkBottle::IsClean)("HaveWater", &MilkBottle::HaveWater)(
      "HaveMilk", &MilkBottle::HaveMilk)("milkMixQuestID", &MilkBottle::milkMixQuestID);
}

void MilkBottle::RegisterMethods(engine::MethodBuilder<MilkBottle>& m) {
  m.Method("ReleaseBottle", &MilkBottle::ReleaseBottle).Method("SetActiveNap", &MilkBottle::SetActiveNap);
}

void MilkBottle::Start() {
  DeactiveAfterCatchObject::Start();
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::QuestChange, this, &MilkBottle::OnQuestChange);
    // Remembers that the observer was really added, so OnDestroy removes only what Start
    // registered.
    listening_ = true;
  }
  // A game started (or restarted) inside the milk mission locks the bottle as the change into it did.
  IsLockDropAfterCarry = Prefs::SAVE_MAIN_QUEST_ID() == milkMixQuestID;
}

void MilkBottle::OnDestroy() {
  if (listening_)
    if (Observer* bus = Observer::InstanceIfAlive())
      bus->RemoveObserver(ObserverKey::QuestChange, this, &MilkBottle::OnQuestChange);
  DeactiveAfterCatchObject::OnDestroy();
}

// With the default of 24, a change to mission 24 locks the bottle and a change to 25 unlocks it.
void MilkBottle::OnQuestChange(int mission) { IsLockDropAfterCarry = mission == milkMixQuestID; }

void MilkBottle::ReleaseBottle() { IsClean = HaveWater = HaveMilk = false; }

void MilkBottle::SetActiveNap(bool active) {
  if (engine::GameObject* teat = nap.Get()) teat->SetActive(active);
}

void MilkFlourBox::InteractWith(InteractableObject* interactableObject, Action, Action, Action) {
  auto* bottle = dynamic_cast<MilkBottle*>(interactableObject);
  if (!bottle) return;
  // Set whatever the other flags say: IsReadyForGiveBaby only asks that all three are true, not in
  // which order.
  bottle->HaveMilk = true;
  engine::Log().info("milk powder {}: added to {}", name(), bottle->name());
  gameObject().SetActive(false);
}

}  // namespace game
