#pragma once
// A pen animal: it wanders its pen in short random steps, grunts and now and then leaves a
// dropping, runs out when the pen is opened and is put back home after, and has its own light
// versions of the weapon reactions: blows do nothing, fire, bees and the beam make it squeal and
// run about without costing health, and every reaction ends in wandering again. Its agent walks
// the ground only (area mask 1 in its template): the jump over the pen's fence is the family's, so
// only the open gate lets it out.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.hpp"
#include "game/characters/npc.hpp"

namespace game {

class Chicken : public NPC {
  LW_COMPONENT(Chicken, NPC)

 public:
  engine::Ref<engine::animation::Animator> animator;  // scene: the animal's animator (bools "Walk", "Run")
  bool IsIdle = true;                                 // wandering; false while fleeing the pen
  glm::vec3 defaultWorldPos{0.f};                     // home, taken at the first frame
  float randomPosRange = 1.f;                         // m: wander radius
  int DefaultAgentType = 0;                           // the agent's type at the first frame
  engine::RoutineHandle corFreeMoving;                // the running wander step
  float yBeforeBubble = 0.f;                          // m: height before a bubble lifted it

  static void Describe(engine::Fields<Chicken>& f);
  static void RegisterMethods(engine::MethodBuilder<Chicken>& m);

  void Start() override;
  void OnFallingFloat(const engine::Collision& collision) override;
  void CheckTrollPlayer() override {}
  void UpdateInteract() override {}
  // A wander step it cannot walk (a corner of the pen) is followed by the next one.
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEHitBySnowball() override;
  void Freeze(bool isFreeze) override;
  void Hit(int dame, bool& receiveDame, bool bySnowball) override;
  engine::Routine IEHit(int dame) override;
  void StartLaserHit() override;
  engine::Routine IEDiscoDance() override;
  void HitByBubble(int dame) override;
  engine::Routine IEFallingBubble() override;
  engine::Routine IEReleaseFromBubble() override;
  engine::Routine IEStopLaserHit() override;
  engine::Routine IEBeFired() override;
  engine::Routine IEBeeHitted() override;
  void DoRespawn(bool withFullHP) override;

  // Out of the pen to `targetPos`, running; it stands there on arrival.
  void RunTo(glm::vec3 targetPos);
  // Back home at once, wandering again.
  void StopRun();
  // A grunt and a pick: it stands, and a HaveShit pick leaves a dropping.
  void IdleAction();
  void DoShit();
  engine::Routine IEFreeMoving();

 private:
  void Wander();
  void SetAnimBool(const char* name, bool value);
  engine::Routine RunAbout(engine::Ref<engine::GameObject> effect);
};

}  // namespace game
