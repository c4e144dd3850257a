#pragma once
// Mother: the family routine with her own anchors (looking around, basketball, television from
// the sofa, the swing, her phone, the bird, coffee, bread, yoga, the toilet), the talks with
// Father, which she starts, her own angry routine (a reaction, then the angry sound: 1.6 s) and the
// five pranks that end on her (the rake, the parrot's cage, the burning stove, the horror cassette,
// the microwave oven).
#include <vector>

#include "game/characters/animation/mother_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/family/family_pattern.hpp"

namespace game {

class Basketball;
class Cage;
class MicrowaveOven;
class Parrot;
class SitPos;
class SwingChair;
class Toilet;

class Father;

class Mother : public FamilyMember {
  LW_COMPONENT(Mother, FamilyMember)

 public:
  engine::Ref<MotherAnimation> _motherAnimation;      // cache behind motherAnimation()
  engine::Ref<Father> father;                         // scene: her partner in the talks
  engine::Ref<engine::Transform> basketBallRef;       // scene: where the ball shows again at her throw
  engine::Ref<engine::Transform> placeCoffeePos;      // scene: not read by any code
  std::vector<engine::Ref<SwingChair>> swingChairs;   // scene: tried in order
  engine::Ref<SwingChair> currentSwingChair;          // the chair she sits on
  engine::Ref<MotherPosition> _motherPos;             // cache behind motherPos()
  engine::Ref<Basketball> basketball;                 // scene
  engine::Ref<SitPos> sofaChair;                      // scene: the seat she watches television from
  engine::RoutineHandle corTalking;                   // her running talk routine
  engine::Ref<engine::Transform> rake;                // scene: the rake prank's rake
  engine::Ref<Parrot> parrot;                         // scene: the cage prank's bird
  engine::Ref<Cage> cage;                             // the cage prank's cage, set by the cage
  engine::NotCopied<Action> OnMoveToBurnKitchenPos;           // set by the burning stove
  engine::Ref<MicrowaveOven> microwaveOven;           // scene: the microwave prank's oven

  static const FamilyVoices kVoices;
  const FamilyVoices& Voices() const override { return kVoices; }

  static void Describe(engine::Fields<Mother>& f);
  static void RegisterMethods(engine::MethodBuilder<Mother>& m);

  MotherAnimation* motherAnimation();
  MotherPosition* motherPos();

  void Start() override;
  void InitActivitySelector() override;
  void InitActivitySelectorWithExcept() override;
  void RandomAction() override;
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEAngry(Action OnDone) override;
  engine::Routine IEHaveShit() override;
  void ResetAction() override;
  void ResetAnimation() override;

  // Walks to the anchor of currentActivity; for a talk also calls Father to his spot.
  void DoAction();
  // Stops and cleans up, then draws from the table without the talks: Father left the talk.
  void RandomActionExceptTalking();
  void DropBasketball();
  void ReleaseFromSwing();

  engine::Routine IEIdle();
  engine::Routine IEWaitForBasketBallFree();
  engine::Routine IEPlayBasketball();
  engine::Routine IEWatchTV();
  engine::Routine IEPlaySwing();
  engine::Routine IEUsePhone();
  engine::Routine IELookAtBird();
  engine::Routine IEDrinkCoffee();
  engine::Routine IEEating();
  engine::Routine IEPlayYoga();
  engine::Routine IEWaitForFather();
  engine::Routine IETalking();
  engine::Routine IEResetState(NPCActivity activity);

  // Prank entries, by the props that start them.
  void StepOnRake();
  void GoToCage();
  void BurnKitchen();
  void WatchCassette();
  void UseMicrowaveOven();

  engine::Routine IERake();
  engine::Routine IEBird();
  engine::Routine IEBurnKitchen();
  engine::Routine IEWatchCassette();
  engine::Routine IEAfterRunCassette();
  engine::Routine IEUseMicrowaveOven();

 private:
  // A prank entry: placed at the start, walking to the target.
  void EnterPrank(NPCActivity state, engine::Transform& start, engine::Transform& target);
  void ToggleTivi(bool state, int channel);
  // The television off, when the cassette is on it: at the prank's end and when it is cut short.
  void EndCassette();

  bool cassetteOnTV_ = false;    // the horror cassette is on the television, from the scare on
  bool cassetteEnding_ = false;  // her angry step at the prank's end is starting: its reset keeps the cassette on
};

}  // namespace game
