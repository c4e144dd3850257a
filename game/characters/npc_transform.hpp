#pragma once
// A family member's raged form: a character of its own, stronger (150 health) and faster, that
// pursues the player from the moment it is shown, slaps, waits 3 s and pursues again, and gives
// the member back (with full health) when the player dies, when the player has stayed 5 s on
// the roof, and when it gets up after a knock-out. It and its member point at each other through
// transformedNPC; one of the two is shown at a time.
#include "game/characters/npc.hpp"

namespace game {

class NPCTransform : public NPC {
  LW_COMPONENT(NPCTransform, NPC)

 public:
  static constexpr float kRagedHP = 150.f;
  static constexpr float kRagedSpeed = 2.5f;  // m/s

  static void Describe(engine::Fields<NPCTransform>&) {}

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Transform() override;
  void RandomAction() override;
  void UpdateBlink() override {}
  void SpawnStone() override;
  engine::Routine IEChasePlayerOnRooftop() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IERespawn(bool withFullHP) override;
  void AttackPlayer() override;
  engine::Routine IEAttack() override;

  // The topic "PlayerOutOfHP": a shown raged form gives its member back.
  void OnPlayerDead();

 private:
  bool listening_ = false;
};

}  // namespace game
