#pragma once
// The player and the scene's characters: runs the player's per-frame step and pauses, resumes or
// stops the characters that chase the player.
#include <vector>

#include "engine/core/component.hpp"

namespace game {

class NPC;
class Player;

class EntityManager : public engine::Component {
  LW_COMPONENT(EntityManager, engine::Component)

 public:
  engine::Ref<Player> player;
  std::vector<engine::Ref<NPC>> npcs;  // every character in the scene

  static void Describe(engine::Fields<EntityManager>& f);

  // The player's per-frame step; the game manager is its only caller.
  virtual void OnUpdate();
  // Every character but `npc`, in list order: paused while chasing (`pause`) or resumed when it
  // was chasing before the pause.
  void PauseAllChasingNPCExcep(NPC* npc, bool pause);
  // Every chasing character gives up the chase (the player died).
  void StopAllChasingNPC();
};

}  // namespace game
