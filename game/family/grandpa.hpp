#pragma once
// Grandpa: the family routine with his own anchors (looking around, his burger on the garden
// chair, the pig pen, the bird cage, the mirror, the flowers, a pool chair, three laps in the
// pond, the toilet) and fishing at the pond with Brother watching; his two pranks, the spicy
// burger (fire breath, a run and a jump into the pond) and the opened pig pen.
#include <vector>

#include "engine/render/particle_system.hpp"
#include "game/characters/animation/grand_parent_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/family/family_pattern.hpp"

namespace game {

class Brother;
class ChickenCoopDoor;
class FishingRod;
class FishingRodItem;
class SitPos;

class Grandpa : public FamilyMember {
  LW_COMPONENT(Grandpa, FamilyMember)

 public:
  engine::Ref<engine::render::ParticleSystem> waterSplashEffect;      // scene: his jump into the pond after the burger
  engine::Ref<engine::render::ParticleSystem> waterSplashEffectPool;  // scene: his jump in to swim
  engine::Ref<engine::render::ParticleSystem> fogWhiteEffect;         // scene: steam as he lands after the burger
  engine::Ref<engine::GameObject> smokeEffectGO;                      // scene: smoke while he runs to the pond
  engine::Ref<engine::render::ParticleSystem> fireThrowerEffect;      // scene: the fire he breathes
  engine::Ref<engine::GameObject> hamburgerObject;                    // scene: his burger, hidden while he eats it
  std::vector<engine::Ref<SitPos>> poolChair;                         // scene: index-aligned with sitAtPoolChairPos
  engine::Ref<FishingRod> fishingRod;                                 // scene: the rod in his hands
  engine::Ref<FishingRod> fishingRodOutside;                          // scene: the pond rod the player takes
  engine::Ref<FishingRodItem> _fishingRodItem;                        // cache behind fishingRodItem()
  engine::Ref<Brother> brother;                                       // scene: his fishing watcher
  engine::Ref<ChickenCoopDoor> chickenCoopDoor;                       // scene: the pen door of his pig prank
  engine::Ref<GrandParentAnimation> _grandpaAnimation;                // cache behind grandpaAnimation()
  engine::Ref<GrandpaPosition> _grandpaPos;                           // cache behind grandpaPos()

  static const FamilyVoices kVoices;
  const FamilyVoices& Voices() const override { return kVoices; }

  static void Describe(engine::Fields<Grandpa>& f);
  static void RegisterMethods(engine::MethodBuilder<Grandpa>& m);

  GrandParentAnimation* grandpaAnimation();
  GrandpaPosition* grandpaPos();
  // The seat of the pond rod, on the outside rod's object; null when the scene has none.
  FishingRodItem* fishingRodItem();

  void Start() override;
  void InitActivitySelector() override;
  void InitActivitySelectorWithExcept() override;
  void RandomAction() override;
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEHaveShit() override;
  void ResetAction() override;
  void ResetAnimation() override;

  // One draw from the table without fishing, then the walk.
  void RandomActionWithExcept();
  // The walk to the anchor of currentActivity.
  void DoAction();
  void SetActiveHamburger(bool active);

  // Prank entries, by the props that start them.
  void EatHamburgerPrank();
  void PigPrank();

  engine::Routine IEIdle(float time);
  engine::Routine IEEatHamburger();
  engine::Routine IESitAtPoolChair();
  engine::Routine IESwim();
  engine::Routine IEFishing();
  engine::Routine IEHamburger();
  engine::Routine IEJumpToPond();
  engine::Routine IEChicken();
  engine::Routine IEResetState(NPCActivity activity);

  // Brother is on his way to watch (or watching): he walks or stands in his watching activity.
  bool IsBrotherComing() const;

 private:
  engine::Routine JumpArc(glm::vec3 to);
  // The rod into his hands (the pond rod hidden) or back to the pond.
  void HoldRod(bool hold);
  // Ends the fishing he is in: the line reeled in, the rod back at the pond.
  void EndFishing();
  // Brother, still watching, goes back to his routine.
  void ReleaseBrother();
  engine::RoutineHandle fishing_;
  engine::RoutineHandle swim_;
  bool fishingRunning_ = false;  // IEFishing holds the rod
};

}  // namespace game
