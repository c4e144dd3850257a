#pragma once
// The thief who steals objects from the house. So far only the class, so that a hit can tell him
// from the other characters; his routine and reactions come with the intruders' issue.
#include "game/characters/npc.hpp"

namespace game {

class Thief : public NPC {
  LW_COMPONENT(Thief, NPC)
};

}  // namespace game
