/*
 * Declares one anchor component per kind of character, all derived from a small common base. An
 * anchor is a reference to a Transform, so it follows that object's current place instead of
 * storing coordinates, and reading it through Get() can give null. Behaviours take a position and
 * rotation from it, for example through NPC::SetPos. The static Describe of each class makes its
 * fields known to the engine by name.
 */
#pragma once
// The scene-placed anchors of one character. Lists hold any number of anchors (one is chosen at
// random); arrays named after a prank are pairs [start, target]. Nothing in code moves them.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace game {

using Anchor = engine::Ref<engine::Transform>;
using AnchorList = std::vector<Anchor>;

// Code that holds only this base type reaches just these two anchors; the others need the
// character's own class.
class NPCPosition : public engine::Component {
  LW_COMPONENT(NPCPosition, engine::Component)

 public:
  Anchor normalPos;  // nothing reads it
  Anchor shitPos;    // the toilet anchor of HaveShit
  static void Describe(engine::Fields<NPCPosition>& f);
};

// Describe is static, so this one hides the base version instead of overriding it.
class BabyPosition : public NPCPosition {
  LW_COMPONENT(BabyPosition, NPCPosition)

 public:
  AnchorList paintPos;
  Anchor peePos, sleepPos;
  static void Describe(engine::Fields<BabyPosition>& f);
};

// Lists and single anchors are mixed, and a list left unfilled has size zero, so a random pick
// needs at least one entry.
class BrotherPosition : public NPCPosition {
  LW_COMPONENT(BrotherPosition, NPCPosition)

 public:
  Anchor sleepPos;
  AnchorList listLookArroundPos;
  Anchor eatPos, playSwingPos, studyPos, dancePos, footballPos;
  AnchorList doodleReactPos, bananaPos;
  Anchor runToFootballPos;
  AnchorList burnTablePos;
  Anchor playGamePos, playPianoPos, watchFishingPos;
  static void Describe(engine::Fields<BrotherPosition>& f);
};

// talkMomPos1 and talkMomPos2 are two fixed places, each used by name, unlike the lists.
class FatherPosition : public NPCPosition {
  LW_COMPONENT(FatherPosition, NPCPosition)

 public:
  AnchorList enjoyPaintingPos;
  Anchor livestreamPos, playSwingPos, lookAtTreePos, lookAtPondPos, lookAtPigstyPos, lookAtFridgePos;
  AnchorList swimPos, freeSwimPos;
  Anchor talkMomPos1, talkMomPos2;
  AnchorList bananaPos, burnKitchenPos, bonePos;
  Anchor seesawPos;
  AnchorList burnTablePos;
  Anchor useComputerPos, useCoffeeMachinePos, sleepPos;
  static void Describe(engine::Fields<FatherPosition>& f);
};

// The swimming, chair, pond and pig places are lists; the other places, apart from the paintings,
// are single anchors.
class GrandpaPosition : public NPCPosition {
  LW_COMPONENT(GrandpaPosition, NPCPosition)

 public:
  AnchorList enjoyPaintingPos;
  Anchor eatHamburgerPos, lookAtPigstyPos, lookAtBirdCagePos;
  AnchorList sitAtPoolChairPos, swimPos;
  Anchor lookAtMirrorPos, lookAtFlowerPos;
  AnchorList freeSwimPos, sitChairPos, runPondPos, pigPos;
  Anchor fishingPos;
  static void Describe(engine::Fields<GrandpaPosition>& f);
};

// eatPos is declared again in several of these classes rather than in the base, so it cannot be
// reached through NPCPosition.
class GrannyPosition : public NPCPosition {
  LW_COMPONENT(GrannyPosition, NPCPosition)

 public:
  AnchorList enjoyPaintingPos;
  Anchor eatPos;
  AnchorList sitAtArmChairPos;
  Anchor gardeningPos, lookAtPigstyPos, lookAtKitchenPos;
  AnchorList sitAtSofaPos;
  Anchor standAtRulerPos;
  AnchorList spiderPos, fireworkPos, viewPaintingPos;
  Anchor gardenPrankPos;
  AnchorList beeHivePos;
  static void Describe(engine::Fields<GrannyPosition>& f);
};

// Shares names such as burnKitchenPos with FatherPosition, yet the two lists are filled
// independently.
class MotherPosition : public NPCPosition {
  LW_COMPONENT(MotherPosition, NPCPosition)

 public:
  AnchorList enjoyPaintingPos;
  Anchor playBasketballPos, watchTVPos, swingPos, usePhonePos, talkWithAnotherPos1, lookAtBirdPos, drinkCoffeePos,
      eatPos, talkWithAnotherPos2, yogaPos;
  AnchorList rakePos, cagePos, burnKitchenPos, microwaveOvenPos;
  Anchor walkIntoTVPos, sofaPos;
  static void Describe(engine::Fields<MotherPosition>& f);
};

// Looking around, peeing and shitPos's list counterpart, listShitPos, allow several places, while
// the inherited shitPos remains a single one.
class PetPosition : public NPCPosition {
  LW_COMPONENT(PetPosition, NPCPosition)

 public:
  Anchor eatPos;
  AnchorList listLookArroundPos, listPeePos, listShitPos;
  Anchor barkPos, sleepPos, bonePos;
  static void Describe(engine::Fields<PetPosition>& f);
};

class ThiefPosition : public NPCPosition {
  LW_COMPONENT(ThiefPosition, NPCPosition)

 public:
  Anchor throwPos;  // where stolen objects are thrown out
  static void Describe(engine::Fields<ThiefPosition>& f);
};

}  // namespace game
