#pragma once
// Granny. So far only the entry the lawn mower's blade calls; her routine and pranks come with
// the family's issue.
#include "engine/core/routine.hpp"
#include "game/characters/npc.hpp"

namespace game {

class Granny : public NPC {
  LW_COMPONENT(Granny, NPC)

 public:
  // The moving mower's blade touched her: her hit routine starts unless it runs already.
  void HitByLawnMower();
};

}  // namespace game
