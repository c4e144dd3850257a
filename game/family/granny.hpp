#pragma once
// Granny: the family routine with her own anchors (looking around, her armchair, gardening, the
// kitchen, a sofa seat, the ruler, her burger, which she defends, the toilet), and her five
// pranks: a cockroach in her tea, fireworks, the lawn mower that runs her over in the garden, a
// scribble on her painting board and a falling bee hive. She never uses a reduced table.
#include <vector>

#include "engine/core/routine.hpp"
#include "game/characters/animation/grand_parent_animation.hpp"
#include "game/characters/npc.hpp"
#include "game/family/family_pattern.hpp"

namespace game {

class ArcheryBoardPrank;
class FireworkBox;
class Food;
class PrankPlaceableObject;
class SitPos;

class Granny : public FamilyMember {
  LW_COMPONENT(Granny, FamilyMember)

 public:
  std::vector<engine::Ref<SitPos>> sofaChair;          // scene: index-aligned with sitAtSofaPos
  engine::Ref<PrankPlaceableObject> beeHive;           // scene: the hive of the bee-hive prank; its body falls
  engine::Ref<Food> hamburgerObject;                   // scene: her burger, which the player can take
  engine::Ref<FireworkBox> fireworkBox;                // scene: the rockets of the firework prank
  engine::RoutineHandle corHitByLawnMower;             // her lawn-mower hit routine while it runs
  engine::Ref<ArcheryBoardPrank> boardPrank;           // the board of the painting prank, set by the board
  engine::Ref<GrandParentAnimation> _grannyAnimation;  // cache behind grannyAnimation()
  engine::Ref<GrannyPosition> _grannyPos;              // cache behind grannyPos()

  static const FamilyVoices kVoices;
  const FamilyVoices& Voices() const override { return kVoices; }

  static void Describe(engine::Fields<Granny>& f);
  static void RegisterMethods(engine::MethodBuilder<Granny>& m);

  GrandParentAnimation* grannyAnimation();
  GrannyPosition* grannyPos();

  void Start() override;
  void InitActivitySelector() override;
  void RandomAction() override;
  void OnHasNoPath() override;
  void OnReachTarget() override;
  void MoveTo(glm::vec3 position) override;
  engine::Routine IEHaveShit() override;
  void ResetAction() override;
  void ResetAnimation() override;

  // Prank entries, by the props that start them.
  void DrinkSpiderCup();
  void Firework();
  void GoToGarden();
  void Painting();
  void RunBeeHive();
  // The moving mower's blade touched her: her hit routine starts unless it runs already.
  void HitByLawnMower();
  void SetActiveHamburger(bool active);

  engine::Routine IEIdle(float time);
  engine::Routine IESitAtArmChair();
  engine::Routine IEGardening();
  engine::Routine IESitAtSofa();
  engine::Routine IEEatHamburger();
  engine::Routine IESpider();
  engine::Routine IEFirework();
  engine::Routine IEGardenPrank();
  engine::Routine IEHitByLawnMower();
  engine::Routine IEPainting();
  engine::Routine IEBeeHive();

 private:
  // The family prank entry: a clean start, placed on `start`, walking to `target`.
  void EnterPrank(NPCActivity prank, engine::Transform& start, engine::Transform& target);
  // Her burger was taken or is gone: she is angry and chases, and the burger goes home (out of
  // the player's hands first).
  void DefendHamburger();
};

}  // namespace game
