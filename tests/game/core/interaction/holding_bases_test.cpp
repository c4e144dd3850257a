/*
 * Checks what the special holdable objects add to the plain catch, use and drop: parking out of
 * sight, turning a model, being worn, and becoming solid. Each case builds a fresh InteractWorld,
 * makes a prop of the type under test, calls Use, Catch or Drop directly and reads back the
 * transform, the flags or the shared journal. A frame is stepped between calls wherever the effect
 * waits for the end of the frame, so those steps are part of the expected behaviour.
 */
#include "game/core/interaction/holding_bases.hpp"

#include <gtest/gtest.h>

#include "tests/game/core/interaction/interact_scene.hpp"

namespace {

using engine::physics::Rigidbody;
using interact_test::InteractWorld;

// A hidden item is moved here while its GameObject stays active, so the tests tell hiding by
// position and not by activeSelf.
const glm::vec3 kOutOfSight{9999.f, 0.f, 9999.f};

bool SamePoint(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; }

// Journals the wear and drop calls in order of arrival. log must point at a journal before the
// first Use, because the overrides write straight through it.
class Wearable final : public game::Equipment {
  LW_COMPONENT(Wearable, game::Equipment)

 public:
  std::vector<std::string>* log = nullptr;
  void OnEquip() override { log->push_back("equip " + name()); }
  void OnUnequip() override { log->push_back("unequip " + name()); }
  // The entry is written before the base drop runs, so it stands ahead of anything that drop goes
  // on to journal.
  void Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) override {
    log->push_back("drop " + name() + (forcePlace ? " placed" : "") + (shouldDropChecking ? " checked" : ""));
    Equipment::Drop(direction, forcePlace, shouldDropChecking);
  }
};

TEST(HoldingBasesTest, DeactiveAfterCatchHidesTheItemOnlyWhenAsked) {
  for (bool hide : {true, false}) {
    for (bool byUse : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "hide " << hide << (byUse ? " use" : " catch"));
      InteractWorld w;
      auto& gloves = w.MakeProp<game::DeactiveAfterCatchObject>("Găng tay", {1.f, 1.f, 1.f});
      gloves.IsDeactiveAfterCatch = hide;
      auto* body = gloves.GetComponent<Rigidbody>();
      // Kept kinematic so that gravity cannot shift the prop during the stepped frame, which would
      // spoil the exact comparison after the drop.
      body->isKinematic = true;
      if (byUse)
        gloves.Use();
      else
        gloves.Catch();
      w.StepFrames(1);
      EXPECT_EQ(SamePoint(gloves.transform().localPosition(), kOutOfSight), hide);
      EXPECT_TRUE(gloves.gameObject().activeSelf());

      gloves.Drop({0.f, 0.f, 1.f}, false, false);
      EXPECT_TRUE(SamePoint(gloves.transform().position(), {1.f, 1.f, 1.f}));
    }
  }
}

TEST(HoldingBasesTest, KeepRotationTurnsTheModelAndCatchesAtTheEndOfTheFrame) {
  InteractWorld w;
  auto& gun = w.MakeProp<game::KeepRotationObject>("Súng lửa", {0.f, 1.f, 0.f});
  gun.IsDeactiveAfterCatch = false;
  engine::GameObject* model = w.world.CreateGameObject("Mô hình", &gun.transform());
  // Starts off centre so that the later check for a zero local position proves the catch moved the
  // model.
  model->transform().SetLocalPosition({0.1f, 0.2f, 0.f});
  auto* animator = model->AddComponent<engine::physics::SphereCollider>();  // any component stands in
  gun.rotateTf = &model->transform();
  gun.animator = animator;

  gun.Catch();
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(gun.InUse);  // the catch itself waits for the end of the frame
  w.StepFrames(1);
  EXPECT_TRUE(gun.InUse);
  EXPECT_TRUE(SamePoint(model->transform().localEulerAngles(), {0.f, 0.f, 90.f}));
  EXPECT_TRUE(SamePoint(model->transform().localPosition(), glm::vec3(0.f)));

  gun.transform().SetEulerAngles({0.f, 45.f, 0.f});
  gun.Drop({0.f, 0.f, 1.f}, true, false);
  EXPECT_TRUE(animator->enabled());
  // A w of 1 or -1 both mean no rotation, hence the abs. The 45 degree turn left in place would
  // give cos(22.5°), about 0.924, and fail.
  EXPECT_NEAR(glm::abs(gun.transform().rotation().w), 1.f, 1e-4f);

  gun.rotateTf = nullptr;  // without a model to turn, the catch is immediate
  gun.Catch();
  EXPECT_TRUE(gun.InUse);
}

TEST(HoldingBasesTest, WearingASecondPieceTakesOffAndDropsTheFirstBeforeTheSecondGoesOn) {
  InteractWorld w;
  game::Player& player = w.MakePlayer();
  auto& helmet = w.MakeProp<Wearable>("Mũ bảo hiểm");
  auto& glasses = w.MakeProp<Wearable>("Kính râm");
  helmet.log = glasses.log = &w.log;

  helmet.Use();
  EXPECT_EQ(player.equipedObject(), &helmet);
  w.StepFrames(1);  // worn: hidden out of sight
  glasses.Use();
  EXPECT_EQ(w.log, (std::vector<std::string>{"equip Mũ bảo hiểm", "unequip Mũ bảo hiểm",
                                             "drop Mũ bảo hiểm checked", "equip Kính râm"}));
  EXPECT_EQ(player.equipedObject(), &glasses);
  EXPECT_TRUE(helmet.gameObject().activeSelf());
  // The first piece comes back from out of sight to the hand, not to the place where it was put
  // on.
  EXPECT_TRUE(SamePoint(helmet.transform().position(), w.hands->carrySmallPos->position()));
}

TEST(HoldingBasesTest, TheFirstDropMakesATriggerObjectSolidForGood) {
  InteractWorld w;
  auto& sand = w.MakeProp<game::TriggerInteractableObject>("Bao cát");
  engine::GameObject* strap = w.world.CreateGameObject("Dây", &sand.transform());
  auto* strapCollider = strap->AddComponent<engine::physics::BoxCollider>();
  // Switched off before the drop, to show that the change reaches colliders on inactive children.
  strap->SetActive(false);
  sand.SetTriggerCollider(true);
  EXPECT_TRUE(sand.thisCollider()->isTrigger);

  sand.Drop({0.f, 0.f, 1.f}, false, false);
  EXPECT_FALSE(sand.thisCollider()->isTrigger);
  EXPECT_FALSE(strapCollider->isTrigger);  // inactive children too
}

}  // namespace
