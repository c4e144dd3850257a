/*
 * Registers the anchor components and lists their fields by name for the engine. Each Describe
 * passes pairs of a key and a member pointer to the field collector, whose call result can be
 * called again, which allows the long chains. Nothing here reads or picks an anchor; the classes
 * only hold data for the behaviours. Every key is spelled exactly like its member, and a new
 * anchor has to be added both to its class and to the matching Describe.
 */
#include "game/characters/npc_position.hpp"

namespace game {

LW_REGISTER_COMPONENT(NPCPosition);

// The two anchors common to all characters are listed only here; the derived versions name just
// the fields they add.
void NPCPosition::Describe(engine::Fields<NPCPosition>& f) {
  f("normalPos", &NPCPosition::normalPos)("shitPos", &NPCPosition::shitPos);
}

LW_REGISTER_COMPONENT(BabyPosition);

// Single anchors and lists go through the same call; the type of the member pointer tells them
// apart, as with the list paintPos beside the single peePos.
void BabyPosition::Describe(engine::Fields<BabyPosition>& f) {
  f("paintPos", &BabyPosition::paintPos)("peePos", &BabyPosition::peePos)("sleepPos", &BabyPosition::sleepPos);
}

LW_REGISTER_COMPONENT(BrotherPosition);

// The key is a plain string, so renaming a member does not change it. The spelling in
// listLookArroundPos is therefore part of the name the field is known by, and both places have to
// agree.
void BrotherPosition::Describe(engine::Fields<BrotherPosition>& f) {
  f("sleepPos", &BrotherPosition::sleepPos)("listLookArroundPos", &BrotherPosition::listLookArroundPos)(
      "eatPos", &BrotherPosition::eatPos)("playSwingPos", &BrotherPosition::playSwingPos)(
      "studyPos", &BrotherPosition::studyPos)("dancePos", &BrotherPosition::dancePos)(
      "footballPos", &BrotherPosition::footballPos)("doodleReactPos", &BrotherPosition::doodleReactPos)(
      "bananaPos", &BrotherPosition::bananaPos)("runToFootballPos", &BrotherPosition::runToFootballPos)(
      "burnTablePos", &BrotherPosition::burnTablePos)("playGamePos", &BrotherPosition::playGamePos)(
      "playPianoPos", &BrotherPosition::playPianoPos)("watchFishingPos", &BrotherPosition::watchFishingPos);
}

LW_REGISTER_COMPONENT(FatherPosition);

// Fields that share a name with another character's, such as bananaPos or burnTablePos, are
// separate members: each component holds its own anchors. The two talkMomPos anchors are also
// separate fields, not a list.
void FatherPosition::Describe(engine::Fields<FatherPosition>& f) {
  f("enjoyPaintingPos", &FatherPosition::enjoyPaintingPos)("livestreamPos", &FatherPosition::livestreamPos)(
      "playSwingPos", &FatherPosition::playSwingPos)("lookAtTreePos", &FatherPosition::lookAtTreePos)(
      "lookAtPondPos", &FatherPosition::lookAtPondPos)("lookAtPigstyPos", &FatherPosition::lookAtPigstyPos)(
      "lookAtFridgePos", &FatherPosition::lookAtFridgePos)("swimPos", &FatherPosition::swimPos)(
      "freeSwimPos", &FatherPosition::freeSwimPos)("talkMomPos1", &FatherPosition::talkMomPos1)(
      "talkMomPos2", &FatherPosition::talkMomPos2)("bananaPos", &FatherPosition::bananaPos)(
      "burnKitchenPos", &FatherPosition::burnKitchenPos)("bonePos", &FatherPosition::bonePos)(
      "seesawPos", &FatherPosition::seesawPos)("burnTablePos", &FatherPosition::burnTablePos)(
      "useComputerPos", &FatherPosition::useComputerPos)("useCoffeeMachinePos", &FatherPosition::useCoffeeMachinePos)(
      "sleepPos", &FatherPosition::sleepPos);
}

LW_REGISTER_COMPONENT(GrandpaPosition);

// swimPos and freeSwimPos are two independent lists, as they are for FatherPosition, so filling
// one leaves the other empty.
void GrandpaPosition::Describe(engine::Fields<GrandpaPosition>& f) {
  f("enjoyPaintingPos", &GrandpaPosition::enjoyPaintingPos)("eatHamburgerPos", &GrandpaPosition::eatHamburgerPos)(
      "lookAtPigstyPos", &GrandpaPosition::lookAtPigstyPos)("lookAtBirdCagePos", &GrandpaPosition::lookAtBirdCagePos)(
      "sitAtPoolChairPos", &GrandpaPosition::sitAtPoolChairPos)("swimPos", &GrandpaPosition::swimPos)(
      "lookAtMirrorPos", &GrandpaPosition::lookAtMirrorPos)("lookAtFlowerPos", &GrandpaPosition::lookAtFlowerPos)(
      "freeSwimPos", &GrandpaPosition::freeSwimPos)("sitChairPos", &GrandpaPosition::sitChairPos)(
      "runPondPos", &GrandpaPosition::runPondPos)("pigPos", &GrandpaPosition::pigPos)("fishingPos",
                                                                                      &GrandpaPosition::fishingPos);
}

LW_REGISTER_COMPONENT(GrannyPosition);

// The member pointer is tied to GrannyPosition, so a key paired with another character's field
// does not compile, while a misspelled key does.
void GrannyPosition::Describe(engine::Fields<GrannyPosition>& f) {
  f("enjoyPaintingPos", &GrannyPosition::enjoyPaintingPos)("eatPos", &GrannyPosition::eatPos)(
      "sitAtArmChairPos", &GrannyPosition::sitAtArmChairPos)("gardeningPos", &GrannyPosition::gardeningPos)(
      "lookAtPigstyPos", &GrannyPosition::lookAtPigstyPos)("lookAtKitchenPos", &GrannyPosition::lookAtKitchenPos)(
      "sitAtSofaPos", &GrannyPosition::sitAtSofaPos)("standAtRulerPos", &GrannyPosition::standAtRulerPos)(
      "spiderPos", &GrannyPosition::spiderPos)("fireworkPos", &GrannyPosition::fireworkPos)(
      "viewPaintingPos", &GrannyPosition::viewPaintingPos)("gardenPrankPos", &GrannyPosition::gardenPrankPos)(
      "beeHivePos", &GrannyPosition::beeHivePos);
}

LW_REGISTER_COMPONENT(MotherPosition);

// talkWithAnotherPos1 and talkWithAnotherPos2 are described apart from each other, in the order
// the class declares them; each is set on its own.
void MotherPosition::Describe(engine::Fields<MotherPosition>& f) {
  f("enjoyPaintingPos", &MotherPosition::enjoyPaintingPos)("playBasketballPos", &MotherPosition::playBasketballPos)(
      "watchTVPos", &MotherPosition::watchTVPos)("swingPos", &MotherPosition::swingPos)(
      "usePhonePos", &MotherPosition::usePhonePos)("talkWithAnotherPos1", &MotherPosition::talkWithAnotherPos1)(
      "lookAtBirdPos", &MotherPosition::lookAtBirdPos)("drinkCoffeePos", &MotherPosition::drinkCoffeePos)(
      "eatPos", &MotherPosition::eatPos)("talkWithAnotherPos2", &MotherPosition::talkWithAnotherPos2)(
      "yogaPos", &MotherPosition::yogaPos)("rakePos", &MotherPosition::rakePos)("cagePos", &MotherPosition::cagePos)(
      "burnKitchenPos", &MotherPosition::burnKitchenPos)("microwaveOvenPos", &MotherPosition::microwaveOvenPos)(
      "walkIntoTVPos", &MotherPosition::walkIntoTVPos)("sofaPos", &MotherPosition::sofaPos);
}

LW_REGISTER_COMPONENT(PetPosition);

// bonePos is a single anchor here but a list in FatherPosition, so code written for one does not
// fit the other.
void PetPosition::Describe(engine::Fields<PetPosition>& f) {
  f("eatPos", &PetPosition::eatPos)("listLookArroundPos", &PetPosition::listLookArroundPos)(
      "listPeePos", &PetPosition::listPeePos)("listShitPos", &PetPosition::listShitPos)(
      "barkPos", &PetPosition::barkPos)("sleepPos", &PetPosition::sleepPos)("bonePos", &PetPosition::bonePos);
}

LW_REGISTER_COMPONENT(ThiefPosition);

// One anchor of its own, on top of the two that come from NPCPosition.
void ThiefPosition::Describe(engine::Fields<ThiefPosition>& f) { f("throwPos", &ThiefPosition::throwPos); }

}  // namespace game
