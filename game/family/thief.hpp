#pragma once
// The thief who climbs into the house once a scene event starts him: he sneaks to a random listed
// object that is not stolen yet, carries it to his throw spot and throws it out, and goes for the
// next; with nothing left he waits until an object comes home. Hurt, he lets go of what he carries,
// chases the player and punches him, then goes back to stealing; knocked out he comes back later.
// He never teases the player and has no raged form.
#include <vector>

#include "game/characters/npc.hpp"

namespace game {

class ThiefAnimation;
class ThiefPosition;

class Thief : public NPC {
  LW_COMPONENT(Thief, NPC)

 public:
  // ---- Fields, in order ----
  engine::Ref<ThiefAnimation> thiefAnimation;                   // cache: the animation driver as the thief's
  engine::Ref<ThiefPosition> thiefPos;                          // cache: the anchor set as the thief's
  std::vector<engine::Ref<InteractableObject>> listGrabObject;  // scene: the objects he may steal
  engine::Ref<engine::Transform> grabPos;                       // scene: where a carried object sits
  engine::Ref<InteractableObject> targetGrabObject;             // going for or carrying; none after a throw

  static constexpr float kSneakSpeed = 0.5f;        // m/s towards an object
  static constexpr float kCarrySpeed = 1.f;         // m/s to the throw spot
  static constexpr double kStandUpWaitLimit = 3.0;  // s a punch waits for a seated player to stand

  static void Describe(engine::Fields<Thief>& f);
  static void RegisterMethods(engine::MethodBuilder<Thief>& m);

  // Starts the stealing cycle; only from Ready (the scene's event calls it).
  void StartAction();
  // An object of the list came home: a waiting thief goes for it.
  void OnStolenObjectRespawn();

  // ---- Overrides, in the base's order ----
  void Start() override;
  engine::Routine MoveNavmeshLink(engine::nav::NavMeshAgent* agent, float height) override;
  void CheckTrollPlayer() override {}
  void CheckRetargetPlayer() override;
  void AfterAngry() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEHitBySnowball() override;
  engine::Routine IEHit(int dame) override;
  engine::Routine IEDiscoDance() override;
  engine::Routine IEReleaseFromBubble() override;
  void StartLaserHit() override;
  engine::Routine IEStopLaserHit() override;
  void OnStartHit() override;
  engine::Routine IEBeFired() override;
  engine::Routine IEBeeHitted() override;
  engine::Routine IEHitByShit(int dame, int hitTime) override;
  void BeVomit() override;
  engine::Routine IEBeVomit() override;
  void ResetAnimation() override;
  void KnockOut() override;
  void DoRespawn(bool withFullHP) override;
  engine::Routine IERespawn(bool withFullHP) override;
  engine::Routine IEAttack() override;

  // ---- The stealing cycle ----
  void GetNewTargetObject();
  void MoveToGrabObject();
  void GrabCurrentTargetObject();
  void MoveBackToThrowPos();
  void ThrowCurrentObject();
  // Lets go of the carried object: it falls along his forward direction and lands as a thrown
  // object does. The target is kept, so after the chase he goes back for it.
  void DropCurrentTargetObject();
  void AfterHit() { ChasePlayer(); }
  // The object is in his hand.
  bool IsCarrying() const;

 private:
  // The fire and bee run: three dashes 5 m away with a hurt sound each, then the chase.
  engine::Routine IERunAround(engine::Ref<engine::GameObject> shown);
  ThiefAnimation& anim();
  ThiefPosition& positions();
  void PlayHurt();  // one of his hurt clips on the shared effect source
};

}  // namespace game
