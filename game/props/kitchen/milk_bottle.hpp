#pragma once
// The baby's bottle, made ready step by step: rinsed at the cold tap, filled at the hot tap, milk
// powder from the powder box (used up by it). During the milk mission the player cannot put the
// bottle down; the lock follows the mission changes and the mission the game starts in.
#include "game/core/interaction/holding_bases.hpp"

namespace game {

class MilkBottle : public DeactiveAfterCatchObject {
  LW_COMPONENT(MilkBottle, DeactiveAfterCatchObject)

 public:
  engine::Ref<engine::GameObject> nap;  // scene: the teat
  bool IsClean = false;                 // rinsed
  bool HaveWater = false;               // filled with hot water
  bool HaveMilk = false;                // milk powder added
  int milkMixQuestID = 24;              // the mission during which the bottle cannot be put down

  static void Describe(engine::Fields<MilkBottle>& f);
  static void RegisterMethods(engine::MethodBuilder<MilkBottle>& m);

  void Start() override;
  void OnDestroy() override;
  void OnQuestChange(int mission);
  bool IsReadyForGiveBaby() const { return IsClean && HaveMilk && HaveWater; }
  void ReleaseBottle();
  void SetActiveNap(bool active);

 private:
  bool listening_ = false;
};

class MilkFlourBox : public InteractableObject {
  LW_COMPONENT(MilkFlourBox, InteractableObject)

 public:
  // The bottle gets its milk powder and the box is used up; anything else is ignored.
  void InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                    Action releaseAndDespawn) override;
};

}  // namespace game
