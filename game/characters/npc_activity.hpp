#pragma once
// What a character is doing: its only state variable. Routine values are grouped loosely by
// character; the values from 998 up are shared by the base.
#include <string_view>

namespace game {

#define LW_NPC_ACTIVITIES(X)                                                                             \
  X(Ready, -1) X(Idle, 0) X(LookAtPigsty, 3) X(PlaySwing, 202) X(SitAtArmChair, 1) X(Gardening, 2)      \
  X(LookAtKitchen, 4) X(SitAtSofa, 5) X(StandAtRuler, 6) X(Spider, 50) X(Firework, 51) X(GardenPrank, 52) \
  X(PaintingPrank, 53) X(BeeHivePrank, 54) X(EatHamburger, 101) X(LookAtBirdCage, 103)                 \
  X(SitAtPoolChair, 104) X(Swim, 105) X(LookAtMirror, 106) X(LookAtFlower, 107) X(Fishing, 108)         \
  X(EatHamburgerPrank, 150) X(RunToPond, 151) X(BackToShore, 152) X(Pig, 153) X(Livestream, 201)        \
  X(LookAtTree, 203) X(LookAtPond, 204) X(LookAtFridge, 206) X(UseComputer, 207) X(Talking1, 209)       \
  X(Talking2, 210) X(FireEx, 252) X(Bone, 253) X(PlayBasketball, 301) X(WatchTV, 302) X(UsePhone, 304)  \
  X(LookAtBird, 305) X(DrinkCoffee, 306) X(EatBread, 307) X(Yoga, 308) X(Rake, 350) X(Cage, 351)        \
  X(WatchCassette, 352) X(RunCassette, 353) X(UseMicrowaveOven, 354) X(Sleep, 402) X(Working, 403)      \
  X(Eat, 404) X(PlayGame, 405) X(Dance, 406) X(PlayFootball, 407) X(Writing, 408) X(PlayPiano, 409)     \
  X(BeFired, 450) X(DoodleReaction, 451) X(KickRockball, 452) X(Alarm, 453) X(Pee, 501) X(Chasing, 502) \
  X(MoveToGrab, 601) X(Grabbing, 602) X(MoveToThrow, 603) X(WaitingForObject, 604)                      \
  X(LookingForPlayer, 998) X(ChasePlayer, 999) X(Attack, 1000) X(WaitPlayer, 1001) X(Panic, 1002)       \
  X(BeHitted, 1003) X(Shocking, 1004) X(RunAwayFromDog, 1005) X(EatHamburgerIdle, 1006)                 \
  X(Vommiting, 1007) X(BananaPeel, 1008) X(BurnKitchen, 1009) X(BurnTable, 1010) X(HaveShit, 1011)      \
  X(TrollPlayer, 1012) X(ElectricShock, 1013) X(FallingBubble, 1014) X(DiscoDance, 1015) X(Dead, 2000)  \
  X(Pause, 2001)

enum class NPCActivity : int {
#define LW_ACTIVITY_VALUE(name, value) name = value,
  LW_NPC_ACTIVITIES(LW_ACTIVITY_VALUE)
#undef LW_ACTIVITY_VALUE
};

// Every named value, in declaration order.
inline constexpr NPCActivity kAllActivities[] = {
#define LW_ACTIVITY_ENTRY(name, value) NPCActivity::name,
    LW_NPC_ACTIVITIES(LW_ACTIVITY_ENTRY)
#undef LW_ACTIVITY_ENTRY
};

// The value's name ("Idle", "HaveShit"); "?" for a number that names no value.
std::string_view ActivityName(NPCActivity activity);

}  // namespace game
