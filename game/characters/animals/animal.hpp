#pragma once
// The house's dog and cat: one character class, the dog being the one named "Chó". A pet lives a
// weighted routine of its own (looking around, eating, peeing, pooping, sleeping), leaves puddles
// and droppings the battery robot is told about, eats when its bowl is filled, can be petted, and
// the dog chases Father round the seesaw in his bone prank. Most of its own reactions end in a new
// pick of activity instead of the angry chase.
//
// One routine runs at a time: feeding and petting end what the pet was doing before they start.
#include <string_view>

#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "game/characters/animation/pet_animation.hpp"
#include "game/characters/npc.hpp"

namespace game {

class BubbleMind;
class PetFoodBowl;

class Animal : public NPC {
  LW_COMPONENT(Animal, NPC)

 public:
  engine::Ref<PetPosition> petPos;         // cache behind pets(): the anchors as pet anchors
  engine::Ref<PetAnimation> petAnimation;  // cache behind petAnim(): the driver as the pet driver
  engine::Ref<engine::physics::CapsuleCollider> capsuleCollider;  // cache behind capsule()
  engine::Ref<PetFoodBowl> bowl;                                  // scene: the pet's food bowl; may be empty
  engine::Ref<BubbleMind> bubbleMind;                             // scene: thought bubble over the pet
  engine::Ref<engine::Transform> pissSpawnPos;                    // scene: where the puddle is placed
  engine::Ref<engine::render::ParticleSystem> sleepFx;            // scene: plays while the pet sleeps
  engine::RoutineHandle corBarkLoop;                              // the running bark loop
  engine::Ref<engine::Transform> chaseTarget;                     // what the pet follows during a chase
  float chaseOffset = 0.1f;                                       // s between chase re-targets
  float currentCheckTime = 0.f;                                   // s since the last re-target
  bool IsSleeping = false;                                        // inside the sleep routine
  float yBeforeBubble = 0.f;                                      // m: height before a bubble lifted the pet

  static constexpr const char* kDogName = "Chó";
  static constexpr float kChaseStoppingDistance = 2.f;  // m while the chase starts
  static constexpr float kBarkStoppingDistance = 0.1f;  // m once the pet is on its target

  static void Describe(engine::Fields<Animal>& f);
  static void RegisterMethods(engine::MethodBuilder<Animal>& m);

  PetPosition* pets();
  PetAnimation* petAnim();
  engine::physics::CapsuleCollider* capsule();
  bool IsDog() const { return name() == kDogName; }

  // ---- Overrides, in the base's order ----
  void Start() override;
  void OnFallingFloat(const engine::Collision& collision) override;
  bool IsRequiredObject() const override;
  void Use() override;
  void InitActivitySelector() override;
  void InitActivitySelectorWithExcept() override {}
  engine::Routine IEElectricShockPrank() override;
  void RandomAction() override;
  void Update() override;
  void UpdateBlink() override {}
  void CheckTrollPlayer() override {}
  void UpdateInteract() override {}
  // A walk given up (no path to the anchor) ends in a new pick instead of standing for good.
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEHit(int dame) override;
  engine::Routine IEStartle() override;
  void StartLaserHit() override;
  engine::Routine IEDiscoDance() override;
  void HitByBubble(int dame) override;
  engine::Routine IEFallingBubble() override;
  engine::Routine IEReleaseFromBubble() override;
  engine::Routine IEStopLaserHit() override;
  void BeFired() override;
  bool IsBlockHit() override;
  engine::Routine IEBeFired() override;
  void BeeHitted() override;
  engine::Routine IEBeeHitted() override;
  void ResetState() override;
  void KnockOut() override;
  void BeRagdolled(glm::vec3 fromVector, float force, glm::vec3 supportVector) override;
  void KnockOutByExplosion(glm::vec3 from) override;
  void DoRespawn(bool withFullHP) override;
  engine::Routine IERespawn(bool withFullHP) override;

  // ---- The pet's own operations ----
  // Onto its bone anchor, before the dog chases Father.
  void SetChaseFatherPos();
  void Chase(engine::Transform* tf);
  // Ends a chase; nothing outside one.
  void StopChase();
  // Animation events of the pee and poop clips.
  void DoPee();
  void DoShit();
  // The bowl was filled: the pet eats where it stands.
  void OnFillFood();
  // `dog` for the dog, `cat` for the cat, a one-shot on the pet's voice.
  void PlaySoundAnimal(std::string_view dog, std::string_view cat);

  engine::Routine IEIdle();
  engine::Routine IEEat();
  engine::Routine IEPee();
  engine::Routine IEShit();
  engine::Routine IESleep();
  engine::Routine IEBark();
  engine::Routine IEBarkLoop();
  engine::Routine IEPetAnimal();
  engine::Routine IEResetFallingFloat(bool onGround);

 private:
  // Ends the running routine and walk, so the next one is the only one.
  void EndCurrentRoutine();
  void FaceThePlayer();
  engine::Routine IEKnockOutRespawn(double seconds, bool withFullHP);
  engine::Routine IERunAround(engine::Ref<engine::GameObject> shown);
  void BarkShared();
};

}  // namespace game
