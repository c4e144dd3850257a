#pragma once
// Granny: a family member with her activity table, her voice and the family's first frame. She
// stands at her place in the scene; her routine and pranks are not part of the game yet, nor the
// entry the lawn mower's blade calls.
#include "engine/core/routine.hpp"
#include "game/characters/npc.hpp"
#include "game/family/family_pattern.hpp"

namespace game {

class Granny : public NPC {
  LW_COMPONENT(Granny, NPC)

 public:
  static const FamilyVoices kVoices;

  void Start() override;
  void InitActivitySelector() override;
  void RandomAction() override;
  // The moving mower's blade touched her: her hit routine starts unless it runs already.
  void HitByLawnMower();
};

}  // namespace game
