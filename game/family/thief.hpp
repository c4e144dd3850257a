#pragma once
// The thief who steals objects from the house. A hit tells him from the other characters by his
// class; he has no routine or reactions of his own.
#include "game/characters/npc.hpp"

namespace game {

class Thief : public NPC {
  LW_COMPONENT(Thief, NPC)
};

}  // namespace game
