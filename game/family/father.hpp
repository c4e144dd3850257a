#pragma once
// Father: the family routine with his own anchors (looking around, a livestream dance, the swing,
// the computer, the coffee machine, sleeping on the sofa, laps in the pond), his firefighting
// (every burning spot reported on the bus is put out before anything else) and the talk with
// Mother, which she starts.
#include <any>
#include <vector>

#include "game/characters/animation/father_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/family/family_pattern.hpp"

namespace game {

class Computer;
class FlameOven;
class SitPos;
class SwingChair;
class Toilet;
struct FlameOvenData;

class Mother;

class Father : public FamilyMember {
  LW_COMPONENT(Father, FamilyMember)

 public:
  engine::Ref<FatherAnimation> _fatherAnimation;             // cache behind fatherAnimation()
  std::vector<engine::Ref<SwingChair>> swingChairs;          // scene: tried in order
  engine::Ref<SwingChair> currentSwingChair;                 // the chair he sits on
  engine::Ref<FatherPosition> _fatherPos;                    // cache behind fatherPos()
  engine::Ref<engine::render::ParticleSystem> waterSplashEffectPool;  // scene: splash in the pond
  std::vector<engine::Ref<FlameOven>> listFlameOven;         // burning spots he knows of, in order reported
  engine::Ref<NPC> dog;                                      // scene: the dog of the bone prank
  engine::Ref<Mother> mother;                                // scene: his partner in the talk
  engine::Ref<Computer> computer;                            // scene
  engine::Ref<SitPos> sofaChair;                             // scene: the seat he sleeps on
  engine::Ref<FlameOven> currentFlameOven;                   // the flame he walks to or sprays
  bool IsFireExting = false;                                 // the fire-extinguisher prank runs
  engine::NotCopied<Action> OnFireExComplete;                        // set by the burning prop of that prank
  float angle = 0.f;                                         // degrees on the bone prank's circle
  float seeSawradius = 3.f;                                  // m

  static const FamilyVoices kVoices;
  const FamilyVoices& Voices() const override { return kVoices; }

  static void Describe(engine::Fields<Father>& f);
  static void RegisterMethods(engine::MethodBuilder<Father>& m);

  FatherAnimation* fatherAnimation();
  FatherPosition* fatherPos();

  void Start() override;
  void OnDestroy() override;
  void OnDisable() override;
  void InitActivitySelector() override;
  void RandomAction() override;
  void UpdateBlink() override;
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEHaveShit() override;
  void ResetAction() override;
  void ResetAnimation() override;

  // The topic "TriggerFireObject": a FlameOvenData.
  void OnTriggerFlameOven(const FlameOvenData& param);
  // Mother calls him to his talking spot 1 or 2.
  void MoveToTalkToMother(int id);
  void Talking(bool talk);
  void ReleaseFromSwing();

  engine::Routine IEIdle(float time);
  engine::Routine IELivestream();
  engine::Routine IEPlaySwing();
  engine::Routine IESwim();
  engine::Routine IEUseComputer();
  engine::Routine IEUseCoffeeMachine();
  engine::Routine IESleep();
  engine::Routine IEFireExting();
  engine::Routine IEResetState(NPCActivity activity);

  // Prank entries, by the props that start them.
  void SlipBananaPeel();
  void RunBone();
  void PrepareForFireExtPrank(NPCActivity activity);
  void BurnTable();
  void BurnKitchen();

  // Prank routines; IEPeel and IEFireExtPrank are started by name through PrankAction.
  engine::Routine IEPeel();
  engine::Routine IELookAroundBone();
  engine::Routine IEFireExtPrank();

  // Steps of the bone run round the seesaw: each turns the target point by 1.2 x runSpeed degrees
  // every 0.05 s while a 3 s single-precision counter stays above 0.
  static int BoneRunSteps();

 private:
  // Every prank routine of his ends so: the angry pose without a follow-up and, in the same step,
  // the prop's prank-done callback once.
  void AngryEnd();
  void BurnRun(NPCActivity activity, const AnchorList& pair, const char* what);
  bool listening_ = false;
  engine::RoutineHandle swim_;
};

}  // namespace game
