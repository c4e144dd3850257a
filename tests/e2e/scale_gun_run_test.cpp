// The scale gun and the rotten egg in the monkey's hands in the real Game scene, from scripted
// input and read back from the journal: the shed's scale gun, switched to shrinking, shrinks
// "Mẹ" to half her size; a rotten egg from the kitchen's basket, thrown at "Bố", soils the
// character it hits and breaks, and the basket shows an egg again after its countdown.
#include <gtest/gtest.h>

#include <string>

#include "game/core/interaction/cooldown_object.hpp"
#include "game/weapons/energy/rotten_egg.hpp"
#include "tests/e2e/input_run.hpp"
#include "tests/e2e/scale_gun_steps.hpp"

namespace {

template <class T>
T* NamedIn(const std::string& name) {
  for (auto* c : engine::World::Current()->FindObjectsOfType<T>())
    if (c->name() == name) return c;
  return nullptr;
}

TEST(ScaleGunRunTest, TheScaleGunShrinksMotherAndARottenEggThrownAtFatherSoilsWhomItHits) {
  e2e::InputRun run;
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Wait(1.0);

  auto* mother = NamedIn<game::NPC>("Mẹ");
  ASSERT_NE(mother, nullptr);
  const float size = mother->defaultScale.y;
  const double shrunk = e2e::ShrinkWithTheScaleGun(run, *mother, &error);
  ASSERT_GT(shrunk, 0) << error;
  EXPECT_GT(run.First("quest: Nhặt:Scale Gun"), 0);
  EXPECT_EQ(run.w.AnalyticsCount("ITEM_PICK_ScaleGun"), 1u);
  run.Wait(1.6);
  EXPECT_NEAR(mother->transform().localScale().y, 0.5f * size, 0.01f) << "half her size";

  // Put down; the switch button goes with it.
  game::ScaleGun* gun = e2e::ShedScaleGun();
  run.Tap("throw");
  run.Wait(1.0);
  EXPECT_FALSE(gun->switchButton->gameObject().activeInHierarchy());

  // In the kitchen, the basket hands out a rotten egg, thrown at Father from 2.5 m. The family
  // walks about: a miss breaks the egg too, and the basket hands out another after its countdown.
  auto* basket = NamedIn<game::CooldownObject>("Giỏ trứng thối");
  ASSERT_NE(basket, nullptr);
  auto* father = NamedIn<game::NPC>("Bố");
  ASSERT_NE(father, nullptr);
  const std::string hitLine = "quest: Ném Trứng thối trúng:";
  game::RottenEgg* egg = nullptr;
  double thrown = -1;
  const e2e::Line* hit = nullptr;
  for (int throwNo = 0; throwNo < 6 && !hit; ++throwNo) {
    for (int i = 0; i < 20 && basket->InUse; ++i) run.Wait(1.0);
    const glm::vec3 before = basket->transform().position() - basket->transform().forward() * 1.2f;
    run.player->TeleportTo({before.x, run.pos().y, before.z});
    run.Step(3);
    run.LookAt(basket->transform().position() + glm::vec3(0.f, 0.15f, 0.f));
    ASSERT_EQ(run.player->playerInteraction()->interactingObject.Get(), basket);
    run.Tap("hand");
    run.Wait(1.0);
    egg = dynamic_cast<game::RottenEgg*>(run.player->playerInteraction()->held());
    ASSERT_NE(egg, nullptr) << "the basket hands out its egg";
    ASSERT_TRUE(run.StandInSight(*father, 2.5f));
    // The egg leaves from the hand, beside the view: the view is turned so that the egg's line runs
    // through his chest.
    const engine::Transform& view = run.player->currentCamera()->transform();
    glm::vec3 beside = egg->transform().position() - view.position();
    beside -= view.forward() * glm::dot(beside, view.forward());
    run.LookAt(run.Chest(*father) - beside);
    thrown = run.now();
    run.Tap("throw");
    run.Wait(1.5);
    for (const e2e::Line& l : run.lines)
      if (!hit && l.t >= thrown && l.text.rfind(hitLine, 0) == 0) hit = &l;
  }
  ASSERT_NE(hit, nullptr) << "no egg reached a character";
  const std::string soiled = hit->text.substr(hitLine.size());
  EXPECT_GE(run.First("reaction " + soiled + ": HitByShit " + std::to_string(egg->dame), thrown), thrown);
  EXPECT_GT(run.First("quest: Nhặt:Trứng thối"), 0);
  EXPECT_GE(run.w.AnalyticsCount("ITEM_PICK_RottenEgg"), 1u);
  EXPECT_FALSE(egg->gameObject().activeInHierarchy()) << "broken, back hidden at its start";

  // The basket shows an egg again at the end of its countdown.
  run.Wait(basket->countdownTime);
  EXPECT_TRUE(basket->objectToCooldown->gameObject().activeInHierarchy());
  EXPECT_FALSE(basket->InUse);
}

}  // namespace
