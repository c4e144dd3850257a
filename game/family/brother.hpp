#pragma once
// Brother: a family member with its activity table, its voice and the family's first frame. It
// stands at its place in the scene; its routine and pranks are not part of the game yet.
#include "game/characters/npc.hpp"
#include "game/family/family_pattern.hpp"

namespace game {

class Brother : public NPC {
  LW_COMPONENT(Brother, NPC)

 public:
  static const FamilyVoices kVoices;

  void Start() override;
  void InitActivitySelector() override;
  void InitActivitySelectorWithExcept() override;
  void RandomAction() override;
};

}  // namespace game
